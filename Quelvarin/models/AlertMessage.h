#pragma once

#include "Quelvarin/models/AlertMessageStruct.h"

namespace quelvarin {

/// The confirmation and success messages of the card controls.
enum class AlertMessage {
    PIN,
    BLOCKTEMPORARYSUCCESS,
    BLOCKPERMANENTSUCCESS,
    BLOCKTEMPORARY,
    BLOCKPERMANENT,
    UNBLOCKTEMPORARYSUCCESS,
    CARDSETTINGS,
    BINDING,
    SETLIMIT,
};

/// `AlertMessage.getAlertStruct()`: the title, image name and button choice of a message. Titles (all
/// but PIN's) and image names are looked up in the language bundle with the English text as the key;
/// without a language folder the English texts stand and one console line says so.
AlertMessageStruct getAlertStruct(AlertMessage message);

} // namespace quelvarin
