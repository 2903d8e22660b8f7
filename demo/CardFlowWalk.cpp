#include "CardFlowWalk.h"

#include "HostOutput.h"
#include "Masking.h"
#include "Quelvarin/models/DeviceBindedModel.h"
#include "Quelvarin/models/FetchConfigResponse.h"
#include "Quelvarin/models/NuvCardResponseModel.h"
#include "Quelvarin/models/NuvFetchPreferrenceResponseModel.h"
#include "Quelvarin/service/ServicePaths.h"
#include "dispatch/RunLoop.h"
#include "foundation/PrintableText.h"

namespace demo {

namespace {

std::string joined(const std::vector<std::string>& texts) {
    std::string line;
    for (const auto& text : texts) {
        line += (line.empty() ? "" : ", ") + foundation::printableText(text);
    }
    return line;
}

std::string yesNo(const std::optional<bool>& value) {
    return !value ? "-" : *value ? "on" : "off";
}

} // namespace

bool CardFlowWalk::run() {
    bool bound = false;
    if (!fetchTenantConfig() || !validateDevice(bound)) {
        return false;
    }
    if (!bound) {
        say("The device is not bound: the card screen binds it first (secure link, security "
            "questions, one-time password). Stopping here.");
        return true;
    }
    return cardDetails() && fetchPreferences() && fetchTransactions();
}

std::optional<CardFlowWalk::Reply> CardFlowWalk::call(std::string_view endPoint, foundation::Json inner,
                                                      quelvarin::CardServiceRequestOptions options) {
    std::optional<Reply> reply;
    const auto outcome = requester_.send(
        endPoint, std::move(inner),
        [&](std::optional<std::string> body, std::optional<std::string> error, int status) {
            reply = Reply{std::move(body), std::move(error), status};
        },
        options);
    if (outcome != quelvarin::CardServiceRequester::SendOutcome::sent) {
        return std::nullopt;
    }
    dispatch::main().runUntil([&] { return reply.has_value(); }, 70);
    return reply;
}

bool CardFlowWalk::succeeded(std::string_view step, const std::optional<Reply>& reply) {
    if (!reply) {
        say("[" + std::string(step) + "] not sent or no reply");
        return false;
    }
    if (reply->status != 200) {
        say("[" + std::string(step) + "] status " + std::to_string(reply->status) + " " +
            foundation::printableText(reply->error.value_or(reply->body.value_or(""))));
        return false;
    }
    return true;
}

bool CardFlowWalk::fetchTenantConfig() {
    const auto reply = call("fetchTenantConfig", {{"entityId", requester_.entityId()}});
    if (!succeeded("fetchTenantConfig", reply)) {
        return false;
    }
    const auto record = requester_.readReply<quelvarin::FetchConfigResponse>(reply->body);
    say("[fetchTenantConfig] channels: " +
        joined(record && record->preferenceConfig ? *record->preferenceConfig : std::vector<std::string>{}));
    return true;
}

bool CardFlowWalk::validateDevice(bool& bound) {
    const auto reply = call("validateDevice", {{"entityId", requester_.entityId()}});
    if (!reply || (reply->status != 200 && reply->status != 401 && reply->status != 403)) {
        return succeeded("validateDevice", reply);
    }
    const auto record =
        reply->status == 200 ? requester_.readReply<quelvarin::DeviceBindedModel>(reply->body) : std::nullopt;
    bound = record && record->result.value_or(false);
    say(std::string("[validateDevice] device bound: ") + (bound ? "yes" : "no"));
    return true;
}

bool CardFlowWalk::cardDetails() {
    const auto reply = call("cardDetails", quelvarin::CardServiceRequester::hostParameters());
    if (!succeeded("cardDetails", reply)) {
        return false;
    }
    const auto record = requester_.readReply<quelvarin::NuvCardResponseModel>(reply->body);
    if (!record || !record->result || !record->result->cardNo) {
        say("[cardDetails] the reply holds no card");
        return false;
    }
    const auto& card = *record->result;
    say("[cardDetails] " + foundation::printableText(card.nameOnCard.value_or("-")) + "  " +
        maskedCardNumber(*card.cardNo) + "  expires " + masked(card.actualExpiryDate.value_or("")) +
        "  security code " + masked(card.cvv.value_or("")) + "  status " +
        foundation::printableText(card.status.value_or("-")));
    return true;
}

bool CardFlowWalk::fetchPreferences() {
    const auto reply = call("fetchPreferences", {{"entityId", requester_.entityId()}});
    if (!succeeded("fetchPreferences", reply)) {
        return false;
    }
    const auto record = requester_.readReply<quelvarin::NuvFetchPreferrenceResponseModel>(reply->body);
    if (!record || !record->result) {
        say("[fetchPreferences] the reply holds no preferences");
        return false;
    }
    const auto& switches = *record->result;
    std::string limits;
    for (const auto& limit : switches.limitConfig.value_or(std::vector<quelvarin::NuvLimitResult>{})) {
        limits += " " + foundation::printableText(limit.txnType.value_or("?")) + "=" +
                  foundation::printableText(limit.dailyLimitValue.value_or("-"));
    }
    say("[fetchPreferences] atm " + yesNo(switches.atm) + ", pos " + yesNo(switches.pos) + ", ecom " +
        yesNo(switches.ecom) + ", contactless " + yesNo(switches.contactless) + ", international " +
        yesNo(switches.international) + "; daily limits:" + limits);
    return true;
}

bool CardFlowWalk::fetchTransactions() {
    const foundation::Json inner = {{"parentEntityId", requester_.entityId()},
                                    {"pageNumber", 0},
                                    {"pageSize", 10},
                                    {"corporate", "ZEMORAK"}};
    const auto reply =
        call("fetchTransactions", inner, {.sendsDeviceId = true, .path = quelvarin::fetchTransactionsPath});
    if (!succeeded("fetchTransactions", reply)) {
        return false;
    }
    const auto text = requester_.decryptResponse(reply->body);
    const auto json = text ? foundation::parseJson(*text) : std::nullopt;
    const auto* rows = json && json->is_object() && json->contains("result") && (*json)["result"].is_array()
                           ? &(*json)["result"]
                           : nullptr;
    say("[fetchTransactions] " + std::to_string(rows ? rows->size() : 0) + " transactions");
    for (const auto& row : rows ? *rows : foundation::Json::array()) {
        const auto text = [&](const char* key) {
            return row.contains(key) && row[key].is_string()
                       ? foundation::printableText(row[key].get<std::string>())
                       : std::string("-");
        };
        const double amount =
            row.contains("amount") && row["amount"].is_number() ? row["amount"].get<double>() : 0;
        char figure[32];
        std::snprintf(figure, sizeof figure, "%.2f", amount);
        say("    " + text("description") + "  " + figure + " " + text("type"));
    }
    return true;
}

} // namespace demo
