#pragma once

#include "Quelvarin/views/OTPView.h"
