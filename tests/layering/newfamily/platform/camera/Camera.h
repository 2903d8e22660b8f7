#pragma once

#include "foundation/Json.h"
