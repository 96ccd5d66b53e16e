/*
 * Adds up the time, hints and answers of the game under way in stats_.game, and at an escape turns
 * them into a record to compare with the best. Start loads the file and hooks Update to the
 * frames, but time counts only between GameStarted and LeftGame, Escaping or Escaped, and not
 * while paused. Each change is saved through write.
 */
#include "navigation/play_record.hpp"

#include <cmath>
#include <cstdio>

#include "platform/services.hpp"

namespace terminus {

namespace {

constexpr int kMysteries = 18;
constexpr int kPhotos = 32;

// For 3723 seconds, 1 hint, 0 answers and 12 photos this gives "1:02:03 · 1 hint · 0 answers · 12
// of 32 photos".
std::string recordLine(const EscapeRecord& r) {
    auto plural = [](int n, const char* one, const char* many) {
        return std::to_string(n) + " " + (n == 1 ? one : many);
    };
    return PlayRecord::clockText(r.seconds) + " · " + plural(r.hints, "hint", "hints") + " · " +
           plural(r.answers, "answer", "answers") + " · " + std::to_string(r.photos) + " of " +
           std::to_string(kPhotos) + " photos";
}

} // namespace

PlayRecord::PlayRecord(Engine& engine, FileSystem& files, LogSink& log, std::string dataDirectory, AdSdk* ads)
    : engine_(engine), ads_(ads), file_(files, log, std::move(dataDirectory)) {}

void PlayRecord::registerOperations(Operations& ops) {
    ops.add("PlayRecord.CloseCard", [this] { CloseCard(); });
}

void PlayRecord::wire(Wiring& w) {
    w.object("PlayRecord", "Record_card", Record_card);
    w.object("PlayRecord", "Record_text", Record_text);
    w.object("PlayRecord", "Menu_progress", Menu_progress);
}

void PlayRecord::Start() {
    stats_ = file_.load();
    engine_.onFrame([this] { Update(); });
}

// Rounds to whole seconds before choosing the form, so 3599.6 reads "1:00:00" and not "60:00".
// Negative times read "0:00".
std::string PlayRecord::clockText(double seconds) {
    const long long s = std::llround(std::max(0.0, seconds));
    char text[32];
    if (s >= 3600)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    else
        std::snprintf(text, sizeof text, "%lld:%02lld", s / 60, s % 60);
    return text;
}

void PlayRecord::Update() {
    if (!counting()) return;
    // A full-screen advert is not the player's time.
    if (ads_ && ads_->onScreen()) return;
    const double dt = engine_.clock().deltaTime;
    stats_.game.seconds += dt;
    unwritten_ += dt;
    if (unwritten_ >= kWriteEverySeconds) write(false);
}

void PlayRecord::GameStarted() {
    playing_ = true;
}

// Clears only the current game's record; the best, the last and the number of escapes stay.
// Counting still waits for GameStarted.
void PlayRecord::NewGame() {
    stats_.game = EscapeRecord{};
    write(true);
}

void PlayRecord::LeftGame() {
    playing_ = false;
    write(false);
}

void PlayRecord::HintOpened() {
    ++stats_.game.hints;
    write(false);
}

void PlayRecord::AnswerOpened() {
    ++stats_.game.answers;
    write(false);
}

void PlayRecord::Escaping() {
    playing_ = false;
    write(false);
}

void PlayRecord::Escaped(const GameData& record) {
    playing_ = false;
    // Works on a copy, whose photos are counted from the save, as nothing here counts them during
    // play.
    EscapeRecord escape = stats_.game;
    escape.photos = 0;
    for (bool taken : record.isSc) escape.photos += taken ? 1 : 0;
    // Decided before stats_.best is replaced. A first escape has no best to compare with and
    // becomes it.
    const bool best = !stats_.best || betterEscape(escape, *stats_.best);
    if (best) stats_.best = escape;
    stats_.last = escape;
    // Raised before the words are chosen, so 1 below means the first escape.
    ++stats_.escapes;
    write(true);

    std::string words = "You got out of the station!\n\n";
    if (stats_.escapes == 1)
        words += "Your escape: " + recordLine(escape);
    else if (best)
        words += "This escape: " + recordLine(escape) + "\nYour best escape yet.";
    else
        words += "This escape: " + recordLine(escape) + "\nBest so far: " + recordLine(*stats_.best);
    Record_text->setText(words);
    Record_card->setActive(true);
}

void PlayRecord::ShowProgress(const GameData& record) {
    int locks = 0, photos = 0;
    for (bool solved : record.isClear_m) locks += solved ? 1 : 0;
    for (bool taken : record.isSc) photos += taken ? 1 : 0;
    Menu_progress->setText("Puzzles solved: " + std::to_string(locks) + " of " + std::to_string(kMysteries) +
                           "\nPhotos taken: " + std::to_string(photos) + " of " + std::to_string(kPhotos) +
                           "\nTime played: " + clockText(stats_.game.seconds));
}

void PlayRecord::CloseCard() {
    Record_card->setActive(false);
}

// Leaves playing_ alone, so counting resumes by itself if a game was under way.
void PlayRecord::Pause(bool paused) {
    paused_ = paused;
    if (paused) write(true);
}

void PlayRecord::Quit() {
    write(true);
}

// Any write restarts the interval that Update measures, since the whole of stats_ is saved,
// counted time included.
void PlayRecord::write(bool durable) {
    unwritten_ = 0;
    file_.save(stats_, durable);
}

} // namespace terminus
