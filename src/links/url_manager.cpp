/*
 * Reads the link addresses from a small text of KEY=VALUE lines and hands one to the platform's
 * opener when its button is pressed. An address is checked once, while loading, and an empty entry
 * stands for a missing one. Pressing a button before loading therefore only logs an error.
 */
#include "links/url_manager.hpp"

#include <sstream>

namespace terminus {

namespace {

std::string trim(const std::string& s) {
    // The carriage return is in the set so that files with Windows line ends read the same. A
    // string of blanks alone gives npos, which substr would reject by throwing.
    size_t b = s.find_first_not_of(" \t\r"), e = s.find_last_not_of(" \t\r");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

} // namespace

bool URLManager::IsWebAddress(const std::string& text) {
    // rfind from position 0 matches only at the very start; the number is the prefix length, so a
    // bare scheme with no host fails below.
    size_t host = text.rfind("https://", 0) == 0 ? 8 : text.rfind("http://", 0) == 0 ? 7 : 0;
    if (host == 0 || text.size() == host) return false;
    // Unsigned, because bytes above 127 could otherwise be negative and count as controls.
    for (unsigned char c : text)
        if (c <= ' ' || c == 0x7f) return false;
    return true;
}

void URLManager::LoadAddresses(FileSystem& files, const std::string& path) {
    source_ = path;
    addresses_ = {};
    std::string text;
    if (FileResult r = files.readAll(path, text); !r) {
        log_.error("URLManager: cannot read the link addresses: " + r.error +
                   "; the four link buttons open nothing");
        return;
    }
    std::istringstream in(text);
    std::string line;
    for (int lineNo = 1; std::getline(in, line); ++lineNo) {
        std::string where = path + ":" + std::to_string(lineNo) + ": ";
        line = trim(line);
        if (line.empty() || line[0] == '#') continue;
        // Split at the first equals sign, so a value may hold more of them, as in ?id=5.
        size_t eq = line.find('=');
        if (eq == std::string::npos) {
            log_.error(where + "expected KEY=VALUE, got \"" + line + "\"");
            continue;
        }
        std::string key = trim(line.substr(0, eq)), value = trim(line.substr(eq + 1));
        int link = -1;
        for (int i = 0; i < kLinks; ++i)
            if (key == kKeys[size_t(i)]) link = i;
        if (link < 0) {
            log_.error(where + "unknown key \"" + key + "\" (the keys are URL1 to URL4)");
        } else if (!IsWebAddress(value)) {
            log_.error(where + key + " is not an http or https address without spaces: \"" + value + "\"");
        } else if (!addresses_[size_t(link)].empty()) {
            // Only an accepted address fills the entry, so a bad line does not block a later good
            // one for the same key.
            log_.error(where + key + " is given twice; the first stays");
        } else {
            addresses_[size_t(link)] = value;
        }
    }
    for (int i = 0; i < kLinks; ++i)
        if (addresses_[size_t(i)].empty()) log_.error(path + ": no address for " + kKeys[size_t(i)]);
}

// The index is not checked here: link must be 0 to 3.
void URLManager::Open(int link) {
    const std::string& url = addresses_[size_t(link)];
    if (url.empty()) {
        log_.error(std::string("URLManager: ") + kKeys[size_t(link)] + " has no address (see " + source_ +
                   ")");
        return;
    }
    if (!opener_) {
        log_.error("URLManager: this platform cannot open " + url);
        return;
    }
    // The address goes to the platform's opener as it is, one argument, never through a shell.
    opener_->open(url);
}

} // namespace terminus
