#pragma once

#include <string>
#include <string_view>

#include "platform/registry.hpp"
#include "platform/services.hpp"

namespace terminus {

class GameDataManager;
class SaveNotice;

// The menu's "Export the save" and "Import a save" (its second page): the save handed to the player as
// a file, so that it outlives a browser's clean-up or moves to another device, and such a file taken
// back by the rules of a load. The front end does the file work (SaveFiles); what the player must know
// is shown as a notice.
class SaveTransfer {
public:
    static constexpr const char* kImported = "The save is imported: the game goes on from it.";

    SaveTransfer(GameDataManager& store, SaveNotice& notice, SaveFiles* files, LogSink& log)
        : store_(store), notice_(notice), files_(files), log_(log) {}

    void registerOperations(Operations& ops);
    void Export();
    void Import();
    // The text of the file the player chose. Returns "" when it is the save now (the front end then
    // starts the game again from it, with kImported), else the reason it was refused, which the player
    // is told; then nothing has changed.
    std::string Imported(std::string_view text);

private:
    void tell(const std::string& text);

    GameDataManager& store_;
    SaveNotice& notice_;
    SaveFiles* files_;
    LogSink& log_;
};

} // namespace terminus
