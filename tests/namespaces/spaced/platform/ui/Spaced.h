#pragma once

// clang-format off
namespace  crypto {
int hexValue(char c);
}

namespace ui
{
class View;
}

namespace foundation::inline quelvarin_platform
{
int digitValue(char c);
}
// clang-format on
