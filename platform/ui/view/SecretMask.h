#pragma once

#include "dispatch/RequiresCpp20.h"

#include <string_view>

namespace ui::inline quelvarin_platform {

class View;

/// The row of bullets a secret shows as wherever it is masked (a printed screen, a picture): the
/// same whatever the secret says, so that neither its length nor its shape shows.
inline constexpr std::string_view secretMask = "\u2022\u2022\u2022\u2022\u2022\u2022";

/// Whether a view that shows a secret is laid out as `secretMask` in its font instead of its text,
/// so that its frame, and what is placed beside it, tells nothing of the secret either. On where
/// every secret is shown masked (a host that prints and pictures its screens); off by default, as
/// on a phone, where the cardholder reads the secret itself. Each test starts with it off.
bool secretsLaidOutAsMask();
void setSecretsLaidOutAsMask(bool asMask);

/// Whether `view` is laid out as the mask now: it shows a secret and secrets are laid out so.
bool laidOutAsMask(const View& view);

} // namespace ui::inline quelvarin_platform
