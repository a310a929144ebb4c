#include "modes/result_unlock_line.h"

#include "services/localized_number.h"
#include "services/localized_string.h"

std::string unlockLine(int level, int unlocked, int highestUnlocked, int levels) {
    if (unlocked > 0) return LocalizedWithNumber("Unlocked", unlocked);
    if (level >= levels) return "";
    if (level >= highestUnlocked) return LocalizedWithNumber("NotUnlocked", level + 1);
    return LocalizedString("NoNewLevel");
}
