#include "Quelvarin/entry/NuvCD.h"
