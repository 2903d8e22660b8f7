#pragma once

#include "Quelvarin/environment/NuvFlowType.h"
