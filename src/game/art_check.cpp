/*
 * Holds SVG drawings to a small subset and matches them with the scene that shows them. checkSvg
 * hands the text to a Reader, which goes through it once from front to back, judges an element as
 * soon as its start tag is read, and fills a Report with findings and the viewBox size.
 * checkDrawings runs that on the drawings the objects name, compares sizes, then looks for unused
 * files, undrawn views and incomplete photos. Malformed XML stops a reading at its first fault,
 * while a breach of the subset is recorded and reading goes on.
 */
#include "game/art_check.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "platform/scene.hpp"

namespace terminus::art_check {

namespace {

// The paint of a shape: fill and stroke with their opacities, caps, joins and dashes.
constexpr std::string_view kPaint[] = {
    "fill",
    "fill-opacity",
    "fill-rule",
    "stroke",
    "stroke-width",
    "stroke-opacity",
    "stroke-linecap",
    "stroke-linejoin",
    "stroke-dasharray",
    "stroke-dashoffset",
    "stroke-miterlimit",
    "opacity",
    "transform",
};

// What one element may carry: the attributes listed here and, when `shape` is set, those of kPaint
// as well. A group is no shape, so its transform has to stand in its own list.
struct ElementRule {
    std::string_view name;
    std::vector<std::string_view> attributes;
    bool shape;
};

// Built on the first call and kept for the rest of the program, so the pointers that ruleFor hands
// out stay valid.
const std::vector<ElementRule>& rules() {
    static const std::vector<ElementRule> r = {
        {"svg", {"xmlns", "viewBox"}, false},
        {"g", {"transform"}, false},
        {"defs", {}, false},
        {"linearGradient", {"id", "gradientUnits", "x1", "y1", "x2", "y2"}, false},
        {"radialGradient", {"id", "gradientUnits", "cx", "cy", "r", "fx", "fy"}, false},
        {"stop", {"offset", "stop-color", "stop-opacity"}, false},
        {"path", {"d"}, true},
        {"rect", {"x", "y", "width", "height", "rx", "ry"}, true},
        {"circle", {"cx", "cy", "r"}, true},
        {"ellipse", {"cx", "cy", "rx", "ry"}, true},
        {"line", {"x1", "y1", "x2", "y2"}, true},
        {"polyline", {"points"}, true},
        {"polygon", {"points"}, true},
    };
    return r;
}

// Null means that the element is outside the subset; the match is exact, so case counts.
const ElementRule* ruleFor(std::string_view name) {
    for (const auto& r : rules())
        if (r.name == name) return &r;
    return nullptr;
}

// The length counts the '#': 4 for #rgb and 7 for #rrggbb. It is tested first, so v[0] exists even
// when the value was empty.
bool isHexColour(std::string_view v) {
    if (v.size() != 4 && v.size() != 7) return false;
    if (v[0] != '#') return false;
    // The cast matters: isxdigit is undefined for a negative char, which a byte of UTF-8 can be.
    return std::all_of(v.begin() + 1, v.end(),
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

bool isNumber(std::string_view v) {
    float f;
    // from_chars takes no leading plus sign, so it is dropped here.
    if (!v.empty() && v.front() == '+') v.remove_prefix(1);
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), f);
    // The whole value must be used up, so "50%" and "12px" are refused although each starts with a
    // number. from_chars also reads "inf" and "nan", which isfinite turns away.
    return ec == std::errc() && p == v.data() + v.size() && std::isfinite(f);
}

struct Attribute {
    std::string name, value;
};

// A reader for one text in one pass. Its position moves through advance alone, so line_ always
// fits at_ and at_ never runs past the end. It keeps references to the text, the file name and the
// report, which must outlive it.
class Reader {
public:
    Reader(std::string_view text, const std::string& file, Report& report)
        : s_(text), file_(file), report_(report) {}

    // The root must be followed by nothing but space and comments. Each step can fail, so failed_
    // is looked at before the next one starts.
    void run() {
        skipProlog();
        if (failed_) return;
        if (!startsWith("<")) return fail("no <svg> element");
        element(0);
        if (failed_) return;
        skipMisc();
        if (!failed_ && at_ < s_.size()) fail("text after the closing </svg>");
        if (!failed_ && !sawSvg_) fail("no <svg> element");
    }

private:
    // Only the first failure is told, since what follows a break in the XML cannot be read
    // reliably. The callers see failed_ and return without reading on.
    void fail(const std::string& what) {
        if (failed_) return;
        failed_ = true;
        problem("malformed XML: " + what);
    }
    // Lines count from 1, so 0 is free to mean the line being read now. Findings about an element
    // pass the line of its '<' instead, because its attributes may run over several lines.
    void problem(const std::string& what, size_t line = 0) {
        report_.problems.push_back(file_ + ":" + std::to_string(line ? line : line_) + ": " + what);
    }
    // Near the end substr gives a shorter piece, which compares unequal, so callers need no length
    // test of their own.
    bool startsWith(std::string_view p) const { return s_.substr(at_, p.size()) == p; }
    void advance(size_t n) {
        for (size_t i = 0; i < n && at_ < s_.size(); ++i)
            if (s_[at_++] == '\n') ++line_;
    }
    void skipSpace() {
        while (at_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[at_]))) advance(1);
    }
    // Moves to just behind `end`. When `end` does not occur, the position stays put and the caller
    // decides whether that is a failure.
    bool skipPast(std::string_view end) {
        size_t e = s_.find(end, at_);
        if (e == std::string_view::npos) return false;
        advance(e + end.size() - at_);
        return true;
    }
    // Comments may stand anywhere; nothing else of XML's extras is in the subset.
    void skipMisc() {
        while (true) {
            skipSpace();
            if (startsWith("<!--")) {
                if (!skipPast("-->")) return fail("a comment that never ends");
            } else {
                return;
            }
        }
    }
    // An XML declaration is passed over in silence. A DOCTYPE is recorded as a problem but does
    // not fail the reading, so the drawing behind it is still checked.
    void skipProlog() {
        skipSpace();
        if (startsWith("<?xml")) {
            if (!skipPast("?>")) return fail("an XML declaration that never ends");
        }
        skipMisc();
        if (startsWith("<!DOCTYPE") || startsWith("<!ENTITY"))
            problem("a DOCTYPE is not in the subset"), skipPast(">"), skipMisc();
    }

    // Returns an empty string, without moving, when no name character stands here; the callers
    // take that as malformed XML.
    std::string name() {
        size_t start = at_;
        while (at_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[at_])) || s_[at_] == '-' ||
                                   s_[at_] == ':' || s_[at_] == '_' || s_[at_] == '.'))
            advance(1);
        return std::string(s_.substr(start, at_ - start));
    }

    // One element and its children; `depth` 0 is the root.
    void element(int depth) {
        // Taken before the start tag is read, because line_ may have moved on by the time open
        // reports on the element.
        const size_t line = line_;
        advance(1); // '<'
        std::string tag = name();
        if (tag.empty()) return fail("a '<' that starts no element");
        std::vector<Attribute> attributes;
        while (true) {
            skipSpace();
            if (at_ >= s_.size()) return fail("<" + tag + "> is never closed");
            if (startsWith("/>") || startsWith(">")) break;
            std::string key = name();
            if (key.empty()) return fail("a stray character in <" + tag + ">");
            skipSpace();
            if (!startsWith("=")) return fail("attribute " + key + " of <" + tag + "> has no value");
            advance(1);
            skipSpace();
            if (at_ >= s_.size() || (s_[at_] != '"' && s_[at_] != '\''))
                return fail("attribute " + key + " of <" + tag + "> is not quoted");
            // The value ends at the same kind of quote that began it, so the other kind may stand
            // inside. It is kept as written: entities are not decoded.
            char quote = s_[at_];
            advance(1);
            size_t end = s_.find(quote, at_);
            if (end == std::string_view::npos)
                return fail("attribute " + key + " of <" + tag + "> never ends");
            std::string value(s_.substr(at_, end - at_));
            advance(end + 1 - at_);
            // XML forbids the same attribute twice, so this is a failure of the whole file and not
            // a breach of the subset.
            if (std::ranges::any_of(attributes, [&](const Attribute& a) { return a.name == key; }))
                return fail("attribute " + key + " twice in <" + tag + ">");
            attributes.push_back({key, value});
        }
        const bool empty = startsWith("/>");
        advance(empty ? 2 : 1);
        // Inside an element outside the subset, that element is the one thing to tell.
        const bool known = ruleFor(tag) != nullptr;
        // unknown_ is tested first, so nothing within an unknown element reaches open. It is
        // raised only after this line, so that the outermost unknown element itself is still
        // reported once.
        const bool inside = unknown_ == 0 && open(tag, attributes, depth, line);
        if (!known) ++unknown_;
        if (!empty) {
            // Pushed after open has run, so that open finds the parent, not the element itself, on
            // top of the stack. An element closed with "/>" has no children and is not pushed.
            stack_.push_back(tag);
            while (true) {
                size_t before = at_;
                // Space and comments go first, so what follows is a closing tag, CDATA, a child or
                // words. The first two are tested before the plain "<", or element would take them
                // for a start tag without a name.
                skipMisc();
                if (failed_) return;
                if (at_ >= s_.size()) return fail("<" + tag + "> is never closed");
                if (startsWith("</")) {
                    advance(2);
                    std::string closing = name();
                    skipSpace();
                    if (closing != tag || !startsWith(">"))
                        return fail("</" + closing + "> closes <" + tag + ">");
                    advance(1);
                    break;
                }
                if (startsWith("<![CDATA[")) {
                    problem("CDATA (a style sheet or a script) is not in the subset");
                    if (!skipPast("]]>")) return fail("CDATA that never ends");
                    // CDATA is one finding, and reading goes on with the next child.
                    continue;
                }
                if (startsWith("<")) {
                    element(depth + 1);
                    if (failed_) return;
                    continue;
                }
                // Words inside a drawing: the subset has no text.
                size_t next = s_.find('<', at_);
                std::string_view words =
                    s_.substr(at_, next == std::string_view::npos ? s_.size() - at_ : next - at_);
                if (unknown_ == 0 && std::ranges::any_of(words, [](char c) {
                        return !std::isspace(static_cast<unsigned char>(c));
                    }))
                    problem("text in <" + tag +
                            ">: the words of a drawing are game text over it, not part of it");
                advance(words.size());
                if (at_ == before) return fail("cannot read on");
            }
            stack_.pop_back();
        }
        if (!known) --unknown_;
        // True in `inside` means that open itself set inDefs_. A <defs> skipped within an unknown
        // element therefore does not clear the flag of the one around it. For "<defs/>" the flag
        // falls again at once.
        if (inside && tag == "defs") inDefs_ = false;
    }

    // Holds one element to the subset; returns true when it opened a <defs>.
    bool open(const std::string& tag, const std::vector<Attribute>& attributes, int depth, size_t line) {
        if (depth == 0) {
            if (tag != "svg") problem("the root is <" + tag + ">, not <svg>", line);
            // Set for whatever root there is: a wrong one has just been reported by its name.
            sawSvg_ = true;
        } else if (tag == "svg") {
            problem("an <svg> inside the drawing is not in the subset", line);
        }
        const ElementRule* rule = ruleFor(tag);
        if (!rule) {
            problem("<" + tag + "> is not in the subset", line);
            return false;
        }
        const bool gradient = tag == "linearGradient" || tag == "radialGradient";
        // A misplaced gradient is reported but still declared further down, so shapes that use it
        // do not add findings of their own.
        if (gradient && !inDefs_) problem("<" + tag + "> outside <defs>", line);
        if (tag == "stop" &&
            (stack_.empty() || (stack_.back() != "linearGradient" && stack_.back() != "radialGradient")))
            problem("<stop> outside a gradient", line);
        for (const Attribute& a : attributes) {
            const bool own = std::ranges::find(rule->attributes, a.name) != rule->attributes.end();
            // For a shape, paint attributes are welcome beside its own. The same names on a group
            // are refused, and the message then says where they belong.
            const bool paint = rule->shape && std::ranges::find(kPaint, a.name) != std::end(kPaint);
            if (!own && !paint) {
                std::string why = a.name == "style" || a.name == "class" ? " (CSS is not in the subset)"
                                  : tag == "g" && std::ranges::find(kPaint, a.name) != std::end(kPaint)
                                      ? " (a group takes only a transform: put it on the shapes)"
                                      : "";
                problem("attribute " + a.name + " on <" + tag + "> is not in the subset" + why, line);
                continue;
            }
            // Checked here while reading, so declared_ holds just the gradients that stand earlier
            // in the file. That is what enforces declaration before use.
            if (a.name == "fill" || a.name == "stroke") paintValue(tag, a, line);
            if (a.name == "stop-color" && !isHexColour(a.value))
                problem("stop-color \"" + a.value + "\" is not #rgb or #rrggbb", line);
            if (gradient && a.name != "id" && a.name != "gradientUnits" && !isNumber(a.value))
                problem(tag + " " + a.name + "=\"" + a.value +
                            "\": gradient coordinates are plain numbers in the viewBox's units",
                        line);
        }
        // Returns a pointer into `attributes`, or null when the key is absent, so that a missing
        // attribute and an empty one can be told apart.
        auto get = [&](std::string_view key) -> const std::string* {
            for (const Attribute& a : attributes)
                if (a.name == key) return &a.value;
            return nullptr;
        };
        if (gradient) {
            const std::string* units = get("gradientUnits");
            if (!units || *units != "userSpaceOnUse")
                problem(tag + " without gradientUnits=\"userSpaceOnUse\"", line);
            if (const std::string* id = get("id"))
                declared_.insert(*id);
            else
                problem(tag + " without an id", line);
        }
        if (tag == "svg" && depth == 0) {
            const std::string* vb = get("viewBox");
            float v[4] = {};
            int n = 0;
            if (vb) {
                std::string_view rest = *vb;
                // Reads up to four numbers parted by spaces or commas. For "0 0 320 200" n ends at
                // 4 and v holds 0, 0, 320, 200; for "0 0 320" the fourth read finds nothing, n
                // stays 3 and the box is refused below.
                while (n < 4) {
                    while (!rest.empty() && (rest.front() == ' ' || rest.front() == ','))
                        rest.remove_prefix(1);
                    auto [p, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), v[n]);
                    if (ec != std::errc()) break;
                    rest.remove_prefix(size_t(p - rest.data()));
                    ++n;
                }
            }
            if (n != 4 || v[0] != 0 || v[1] != 0 || v[2] <= 0 || v[3] <= 0)
                problem("<svg> needs viewBox=\"0 0 W H\"", line);
            else
                report_.width = v[2], report_.height = v[3];
        }
        if (tag == "defs") {
            inDefs_ = true;
            return true;
        }
        return false;
    }

    void paintValue(const std::string& tag, const Attribute& a, size_t line) {
        const std::string& v = a.value;
        if (v == "none" || isHexColour(v)) return;
        if (v.starts_with("url(#") && v.ends_with(")")) {
            // Cuts off the five characters "url(#" and the closing bracket: "url(#sky)" has 9
            // characters, so 3 are taken from position 5, giving "sky".
            std::string id = v.substr(5, v.size() - 6);
            if (!declared_.contains(id))
                problem(a.name + " of <" + tag + "> uses gradient \"" + id + "\" before it is declared",
                        line);
            return;
        }
        problem(a.name + " \"" + v + "\" on <" + tag + "> is not none, #rgb, #rrggbb or url(#gradient)",
                line);
    }

    std::string_view s_;
    const std::string& file_;
    Report& report_;
    size_t at_ = 0, line_ = 1;
    bool failed_ = false, sawSvg_ = false, inDefs_ = false;
    // A count and not a flag, because unknown elements can nest and checking may resume only after
    // the outermost has closed.
    int unknown_ = 0; // depth inside elements outside the subset
    // Tags of the elements now open, outermost first; open reads the top one to find a <stop>'s
    // parent.
    std::vector<std::string> stack_;
    std::set<std::string> declared_;
};

} // namespace

Report checkSvg(std::string_view text, const std::string& file) {
    Report report;
    Reader(text, file, report).run();
    return report;
}

namespace {

// Every view of the station is drawn: none waits for its drawing or for parts drawn elsewhere.
constexpr std::array<ViewKey, 0> kStillToDraw{};

std::string where(const SceneObject& o) {
    return o.origin() + ": " + o.name() + ": ";
}

// A stream writes whole floats without trailing zeros, so a view reads (-1700, 0) where
// std::to_string would give -1700.000000.
std::string view(ViewKey v) {
    std::ostringstream s;
    s << "(" << v.x << ", " << v.y << ")";
    return s.str();
}

} // namespace

// With the empty list no view is owed anything, so all findings of this form go to errors.
void checkDrawings(const Scene& scene, const std::string& artDirectory, std::vector<std::string>& errors,
                   std::vector<std::string>& notes) {
    checkDrawings(scene, artDirectory, errors, notes, kStillToDraw);
}

// Appends to both lists without clearing them. The passes run in order: objects with their
// drawings, files in the folder, pictures of views, photos. The second relies on `checked`, which
// the first fills.
void checkDrawings(const Scene& scene, const std::string& artDirectory, std::vector<std::string>& errors,
                   std::vector<std::string>& notes, std::span<const ViewKey> stillToDraw) {
    // Both maps go by drawing name, so a drawing shown by several objects is read, and its
    // problems told, once. A missing file has an empty Report, hence the separate map to tell it
    // from a clean one.
    std::map<std::string, Report> checked;
    std::map<std::string, bool> exists;
    for (const SceneObject* o : scene.objects()) {
        if (o->art().empty()) continue;
        const std::string& name = o->art();
        const std::string file = "assets/art/" + name + ".svg";
        if (!checked.contains(name)) {
            std::ifstream in(artDirectory + "/" + name + ".svg", std::ios::binary);
            exists[name] = bool(in);
            std::ostringstream text;
            if (in) text << in.rdbuf();
            checked[name] = in ? checkSvg(text.str(), file) : Report{};
            for (const std::string& p : checked[name].problems) errors.push_back(p);
        }
        if (!exists[name]) {
            errors.push_back(where(*o) + "its drawing " + file + " is missing");
            continue;
        }
        const Report& r = checked[name];
        const float w = o->size().x, h = o->size().y;
        // The two aspects may differ by one percent. For a 200x100 rectangle, a viewBox of 400x201
        // is off by about 0.005 and passes, while 400x203 is off by about 0.015 and is an error. A
        // zero size on either side skips the test and the division.
        if (r.width > 0 && w > 0 && h > 0 && std::fabs((r.width / r.height) / (w / h) - 1) > 0.01f) {
            std::ostringstream s;
            s << where(*o) << "its rectangle is " << w << "x" << h << " but the viewBox of " << file << " is "
              << r.width << "x" << r.height << ": a drawing has the aspect of the rectangle that shows it";
            errors.push_back(s.str());
        }
    }
    std::error_code ec;
    // Given `ec`, a folder that cannot be opened makes this loop empty instead of throwing.
    // Subfolders are not entered.
    for (const auto& entry : std::filesystem::directory_iterator(artDirectory, ec)) {
        if (entry.path().extension() != ".svg") continue;
        const std::string name = entry.path().stem().string();
        // The app's own icons are drawn for the home screen and the desktop entry, and the house adverts'
        // cards for the advert overlay, not for the scene; they are still held to the subset.
        if (name.starts_with("app_") || name.starts_with("advert_")) {
            // If an object shows it too, the first pass has already told its problems.
            if (checked.contains(name)) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            for (const std::string& p : checkSvg(text.str(), "assets/art/" + name + ".svg").problems)
                errors.push_back(p);
            continue;
        }
        if (!checked.contains(name))
            errors.push_back("assets/art/" + name + ".svg: no object shows this drawing (art=" + name + ")");
    }

    // The pictures of the views.
    for (const SceneObject* picture : scene.objects()) {
        if (!picture->viewPicture()) continue;
        const ViewKey v{picture->viewPicture()->x, picture->viewPicture()->y};
        if (picture->art().empty()) {
            // Views are matched by exact float equality, so a list entry needs the very
            // coordinates of the picture.
            if (std::ranges::find(stillToDraw, v) != stillToDraw.end())
                notes.push_back(where(*picture) + view(v) + " is still to draw");
            else
                errors.push_back(where(*picture) + "view " + view(v) +
                                 " has no drawing: every view of the station is drawn");
            continue;
        }
        // A drawn view: nothing in it shows as a flat rectangle, and its hot spots are invisible. One still
        // on the list waits for parts that are drawn elsewhere (a camera mark, a puzzle's pieces): notes.
        const bool owed = std::ranges::find(stillToDraw, v) != stillToDraw.end();
        std::vector<std::string>& out = owed ? notes : errors;
        // Holds the descendants still to visit, at any depth; the picture itself has a drawing and
        // is not among them.
        std::vector<const SceneObject*> stack(picture->children().begin(), picture->children().end());
        while (!stack.empty()) {
            const SceneObject* o = stack.back();
            stack.pop_back();
            // Children are added before the object is judged, so those of a skipped object are
            // still visited.
            stack.insert(stack.end(), o->children().begin(), o->children().end());
            // Without an image, with a drawing, or fully transparent, an object shows no flat
            // rectangle. Whether it is switched on is not asked, so hidden parts count as well.
            if (!o->hasImage() || !o->art().empty() || o->color().a <= 0) continue;
            if (o->hasCollider())
                out.push_back(
                    where(*o) + "a hot spot in the drawn view " + view(v) +
                    " shows as a rectangle: leave out its color=, the drawing under it invites the tap");
            else
                out.push_back(where(*o) + "a picture in the drawn view " + view(v) + " has no drawing");
        }
    }
    // The album's photo of a drawn view shows the place (docs/art.md, step 6).
    constexpr std::string_view kMark = "ScShot_camera";
    for (const SceneObject* mark : scene.objects()) {
        if (!mark->name().starts_with(kMark)) continue;
        // The rest of the name ties the mark to its photo: "ScShot_camera3" gives "3", and so
        // "ScShot_picture3" and "ScShot_thumb3".
        const std::string n = mark->name().substr(kMark.size());
        // Climbs to the nearest ancestor that is a view's picture. A mark outside any view is
        // skipped, and so is one in an undrawn view, which the pass above has already told.
        const SceneObject* picture = mark->parent();
        while (picture && !picture->viewPicture()) picture = picture->parent();
        if (!picture || picture->art().empty()) continue;
        const ViewKey v{picture->viewPicture()->x, picture->viewPicture()->y};
        const bool owed = std::ranges::find(stillToDraw, v) != stillToDraw.end();
        for (const std::string& part : {"ScShot_picture" + n, "ScShot_thumb" + n}) {
            const SceneObject* shown = scene.find(part);
            if (shown && !shown->art().empty()) continue;
            (owed ? notes : errors)
                .push_back(where(*mark) + "photo " + n + " is of the drawn view " + view(v) + " but has no " +
                           part + " with art= the view's drawing, so it opens as a grey square");
        }
        // The photo keeps the clue's words it was taken for: they are game text over the view, not drawn.
        const SceneObject* photo = scene.find("ScShot_picture" + n);
        // A missing photo was reported in the loop above; without it there is nothing to search
        // for words.
        if (!photo) continue;
        // Looks for an object with exactly this text, starting with the root itself and going down
        // through all its descendants.
        auto holds = [](const SceneObject& root, const std::string& text) {
            std::vector<const SceneObject*> stack{&root};
            while (!stack.empty()) {
                const SceneObject* o = stack.back();
                stack.pop_back();
                if (o->text() && *o->text() == text) return true;
                stack.insert(stack.end(), o->children().begin(), o->children().end());
            }
            return false;
        };
        // Only direct children of the picture count as its clues, and one without text asks
        // nothing of the photo.
        for (const SceneObject* clue : picture->children()) {
            if (!clue->name().starts_with("Clue_") || !clue->text() || holds(*photo, *clue->text())) continue;
            (owed ? notes : errors)
                .push_back(where(*mark) + "photo " + n + " lacks the words of " + clue->name() +
                           ", the clue of its view: copy them onto ScShot_picture" + n +
                           " as the view shows them");
        }
    }
}

} // namespace terminus::art_check
