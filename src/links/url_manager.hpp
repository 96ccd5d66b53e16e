#pragma once

namespace terminus {

// The four external pages; the addresses and their opening arrive with the links.
class URLManager {
public:
    void Click_URL1() {}
    void Click_URL2() {}
    void Click_URL3() {}
    void Click_URL4() {}
};

} // namespace terminus
