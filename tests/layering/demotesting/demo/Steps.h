#pragma once

#include "testing/EventGenerator.h"
