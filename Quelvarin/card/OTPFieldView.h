#pragma once

// Hosts include it from here.
#include "Quelvarin/views/OTPFieldView.h"
