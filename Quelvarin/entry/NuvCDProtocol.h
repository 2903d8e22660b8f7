#pragma once

// Hosts include it from here.
#include "Quelvarin/environment/NuvCDProtocol.h"
