#pragma once

#include "Ostrevalkine/extras/NuvPopAlert.h"
