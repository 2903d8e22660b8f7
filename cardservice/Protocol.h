#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The wire constants that the card service shares with every client. The client's copy must hold
// the same values; the end-to-end tests prove that both sides agree.
namespace cardservice::protocol {

/// AES-CBC initialisation vector of every message, in both directions; no vector travels with a
/// message, so both peers are built with this one.
inline constexpr std::array<std::uint8_t, 16> kInitializationVector = {
    0x51, 0x76, 0x2d, 0x43, 0x61, 0x72, 0x64, 0x2d, 0x49, 0x56, 0x2d, 0x76, 0x31, 0x2e, 0x30, 0x21};

/// The encrypted operations answer at `kServicePath` + "?sid=<session>|<token>", which the client
/// sends with "?" and "|" written as "%3F" and "%7C".
inline constexpr std::string_view kServicePath = "/api/v1/card";
inline constexpr std::string_view kSessionQuery = "?sid=";
inline constexpr char kTokenSeparator = '|';
/// The plain-JSON secure-link call, on the service's base address.
inline constexpr std::string_view kBitUrlPath = "/Zorvik/bitUrl/v2/bitUrl";

inline constexpr std::string_view kTenantHeader = "TENANT";
inline constexpr std::string_view kTokenHeader = "randomtoken";

/// Body key of an encrypted request.
inline constexpr std::string_view kEncryptedRequestKey = "encryptedReq";

/// Operation names as they travel in the envelope's "endPoint".
namespace op {
inline constexpr std::string_view kFetchTenantConfig = "fetchTenantConfig";
inline constexpr std::string_view kValidateDevice = "validateDevice";
inline constexpr std::string_view kFetchQna = "fetchQna";
inline constexpr std::string_view kGenerateOtp = "generateOTP";
inline constexpr std::string_view kBindDevice = "bindDevice";
inline constexpr std::string_view kCardDetails = "cardDetails";
inline constexpr std::string_view kFetchPreferences = "fetchPreferences";
inline constexpr std::string_view kFetchTransactions = "fetchTransactions";
inline constexpr std::string_view kSetPreferences = "setPreferences";
inline constexpr std::string_view kBlock = "block";
inline constexpr std::string_view kSetPin = "setPin";
/// Not an envelope operation: the name under which faults and the log address the secure link.
inline constexpr std::string_view kBitUrl = "bitUrl";
} // namespace op

/// Every encrypted operation, in the order a first visit meets them.
inline constexpr std::array<std::string_view, 11> kEncryptedOperations = {op::kFetchTenantConfig,
                                                                          op::kValidateDevice,
                                                                          op::kFetchQna,
                                                                          op::kGenerateOtp,
                                                                          op::kBindDevice,
                                                                          op::kCardDetails,
                                                                          op::kFetchPreferences,
                                                                          op::kFetchTransactions,
                                                                          op::kSetPreferences,
                                                                          op::kBlock,
                                                                          op::kSetPin};

/// Error codes of the plain JSON error bodies {"errorCode", "detailMessage"}.
namespace error {
inline constexpr std::string_view kMalformedRequest = "QD0400";
inline constexpr std::string_view kUnauthorised = "QD0401";
inline constexpr std::string_view kUnknownOperation = "QD0404";
inline constexpr std::string_view kReplayed = "QD0409";
inline constexpr std::string_view kTooLarge = "QD0413";
inline constexpr std::string_view kDeviceNotBound = "QD1001";
inline constexpr std::string_view kDeviceBindingBlocked = "QD2001";
inline constexpr std::string_view kDeviceCallSupport = "QD3001";
inline constexpr std::string_view kCardBlocked = "QD4001";
inline constexpr std::string_view kInvalidOtp = "QD4002";
inline constexpr std::string_view kInvalidValue = "QD4003";
/// Too many tries lately (codes asked for, wrong codes, wrong answers, devices): try again later.
inline constexpr std::string_view kTooManyAttempts = "QD4029";
inline constexpr std::string_view kForced = "QD5000";
/// The service had no room to carry the request out: nothing was done, it may be sent again.
inline constexpr std::string_view kBusy = "QD5003";
} // namespace error

} // namespace cardservice::protocol
