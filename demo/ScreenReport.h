#pragma once

#include "ScreenElements.h"

#include <string>
#include <vector>

namespace demo {

/// The type name of the controller on top of the key window ("NuvCDViewController"), or "" when
/// there is none.
std::string topScreenName();

/// The key window's view tree (presented controllers' views included, secrets masked).
std::string screenSnapshot();

/// Prints what the cardholder sees: the controller on top, the key window's tree, then the
/// numbered list of the elements a person can act on. Returns that list (numbered from 1).
std::vector<ScreenElement> printScreen();

} // namespace demo
