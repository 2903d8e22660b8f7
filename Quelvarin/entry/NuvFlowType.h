#pragma once

// Hosts include it from here.
#include "Quelvarin/environment/NuvFlowType.h"
