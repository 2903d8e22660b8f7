/*
 * One helper in plain crypto, another in its inline quelvarin_platform namespace.
 */
#pragma once

namespace crypto {
int hexValue(char c);
}

namespace crypto::inline quelvarin_platform {
int digitValue(char c);
}
