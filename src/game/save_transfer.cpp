#include "game/save_transfer.hpp"

#include "game/save_notice.hpp"
#include "state/game_data_manager.hpp"

namespace terminus {

namespace {
constexpr const char* kNoFiles = "Saves cannot be moved to or from files here.";
} // namespace

void SaveTransfer::registerOperations(Operations& ops) {
    ops.add("SaveTransfer.Export", [this] { Export(); });
    ops.add("SaveTransfer.Import", [this] { Import(); });
}

void SaveTransfer::tell(const std::string& text) {
    if (!text.empty()) notice_.Show(text);
}

void SaveTransfer::Export() {
    if (!files_) {
        log_.warning(kNoFiles);
        tell(kNoFiles);
        return;
    }
    // The record as the save file holds it: the same text, byte for byte, that a save writes.
    std::string text;
    serializeGameData(*store_.data, text);
    tell(files_->offer(text));
}

void SaveTransfer::Import() {
    if (!files_) {
        log_.warning(kNoFiles);
        tell(kNoFiles);
        return;
    }
    tell(files_->ask());
}

std::string SaveTransfer::Imported(std::string_view text) {
    std::string why = store_.Import(text);
    if (why.empty()) {
        log_.info("Imported a save of " + std::to_string(text.size()) + " bytes.");
        return "";
    }
    log_.warning("Refused to import a save: " + why + ".");
    // The parser's words are for the log; the player hears what they can act on.
    bool plain = why.rfind("the file is empty", 0) == 0 || why.rfind("it is larger", 0) == 0;
    if (why.rfind("it could not be written", 0) == 0)
        tell("The save could not be replaced (" + why.substr(why.rfind(": ") + 2) +
             "). Your game is as it was.");
    else
        tell("That file is not a save the game can read (" +
             (plain                           ? why
              : why.rfind("it holds", 0) == 0 ? std::string("it holds too little of a save: another file?")
                                              : std::string("it is not a whole save file")) +
             "). Your game is as it was.");
    return why;
}

} // namespace terminus
