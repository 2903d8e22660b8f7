#pragma once

// Before anything else: a host compiled as an older C++ reads first that it needs C++20.
#include "Quelvarin/entry/RequiresCpp20.h"

// Hosts include it from here.
#include "Quelvarin/environment/NuvCDProtocol.h"
