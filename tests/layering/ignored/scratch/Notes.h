#pragma once

#include "Quelvarin/entry/NuvCD.h"
