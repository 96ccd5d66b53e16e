/*
 * Turns the scene's text files into objects of a Scene. ContentLoader reads the file names from
 * index.txt, then hands each file to parseSceneText, which splits lines into tokens and tokens
 * into ObjectDefs; readFile checks those against the rules for parents, views and operations
 * before adding them. Problems are collected in one shared error list, and a bad line is dropped
 * while the rest still loads, so one run can report many mistakes. The work is cut into steps,
 * which loadContent simply runs to the end.
 */
#include "platform/content.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/files.hpp"
#include "platform/registry.hpp"

namespace terminus {
namespace {

// Object names leave '.' out: "Controller.field" names a controller's field wherever a name is taken.
bool validName(std::string_view s, bool allowDot = false) {
    // An empty name is invalid, which also catches attributes such as parent= with nothing after
    // the sign.
    if (s.empty()) return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || (allowDot && c == '.')))
            return false;
    return true;
}

// The whole text must be a number: "12px" fails although from_chars reads the 12. In that case out
// has already been overwritten, so callers may use it only when the result is true.
bool parseFloat(std::string_view s, float& out) {
    if (s.empty()) return false;
    // from_chars rejects a leading '+', which content writers may use.
    if (s.front() == '+') s.remove_prefix(1);
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars also accepts "inf" and "nan"; isfinite keeps them out, so later range checks can
    // rely on ordinary comparisons.
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

// Reads a comma-separated list of any length; callers check the count. An empty piece fails, so
// "1,,2" and "1," are both rejected. The list is cleared first, which lets one vector serve many
// calls.
bool parseFloats(std::string_view s, std::vector<float>& out) {
    out.clear();
    while (true) {
        size_t comma = s.find(',');
        float v;
        // With no comma left, substr(0, npos) takes the whole remainder, so the last number needs
        // no special case.
        if (!parseFloat(s.substr(0, comma), v)) return false;
        out.push_back(v);
        if (comma == std::string_view::npos) return true;
        s.remove_prefix(comma + 1);
    }
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Accepts #RRGGBB[AA] or three to four numbers from 0 to 1. out is written only on success.
bool parseColor(std::string_view s, Color& out) {
    if (!s.empty() && s.front() == '#') {
        s.remove_prefix(1);
        if (s.size() != 6 && s.size() != 8) return false;
        // Starts at 1 so that six digits give an opaque colour: "#FF8000" becomes 1, about 0.502,
        // 0 and alpha 1.
        float ch[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < s.size() / 2; ++i) {
            int hi = hexDigit(s[2 * i]), lo = hexDigit(s[2 * i + 1]);
            if (hi < 0 || lo < 0) return false;
            ch[i] = float(hi * 16 + lo) / 255.0f;
        }
        out = {ch[0], ch[1], ch[2], ch[3]};
        return true;
    }
    std::vector<float> v;
    if (!parseFloats(s, v) || (v.size() != 3 && v.size() != 4)) return false;
    for (float f : v)
        if (f < 0 || f > 1) return false;
    out = {v[0], v[1], v[2], v.size() == 4 ? v[3] : 1.0f};
    return true;
}

// Splits "PanelManager.PanelMove_expand_2(91)" into the operation name and the argument 91;
// without brackets the argument stays empty. Whether the operation exists and wants a number is
// checked later, in readFile.
bool parseBinding(std::string_view s, Binding& out) {
    std::optional<int> arg;
    if (size_t open = s.find('('); open != std::string_view::npos) {
        if (s.back() != ')') return false;
        // The 2 stands for the two brackets: "A.B(12)" has 7 characters with the bracket at 3,
        // which leaves 2 digits. The check for the closing bracket above keeps this from going
        // below zero.
        std::string_view digits = s.substr(open + 1, s.size() - open - 2);
        int v;
        auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
        // Empty brackets, trailing characters and a number too large for int all end here; a minus
        // sign is accepted.
        if (ec != std::errc() || p != digits.data() + digits.size()) return false;
        arg = v;
        s = s.substr(0, open);
    }
    size_t dot = s.find('.');
    // The first dot must have something on both sides. Further dots are allowed by validName, so
    // "A.b.c" passes.
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == s.size() || !validName(s, true)) return false;
    out = {std::string(s), arg};
    return true;
}

// Splits a line into tokens; a value in double quotes may hold spaces and \" \\ \n escapes.
bool tokenize(std::string_view line, std::vector<std::string>& tokens, std::string& error) {
    tokens.clear();
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        // A # opens a comment only where a token would begin, so color=#FF8000 stays whole.
        if (i >= line.size() || line[i] == '#') break;
        std::string tok;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
            if (line[i] == '"') {
                // Remembers where the quoted part starts, since the marker is inserted only after
                // the closing quote is found.
                size_t mark = tok.size();
                ++i;
                bool closed = false;
                while (i < line.size()) {
                    char c = line[i++];
                    if (c == '"') {
                        closed = true;
                        break;
                    }
                    if (c == '\\') {
                        // A backslash as the last character leaves closed false, so the line is
                        // reported as unterminated.
                        if (i >= line.size()) break;
                        char e = line[i++];
                        // Only n has a special meaning; any other escaped character stands for
                        // itself, which covers \" and \\.
                        tok += e == 'n' ? '\n' : e;
                    } else {
                        tok += c;
                    }
                }
                if (!closed) {
                    error = "unterminated quoted text";
                    return false;
                }
                tok.insert(mark, 1, '\x01'); // marks where quoted text began, so text="" still counts
            } else {
                tok += line[i++];
            }
        }
        tokens.push_back(std::move(tok));
    }
    return true;
}

} // namespace

// Reads one object a line: its name first, then flags and key=value attributes in any order. Lines
// with an error are reported and left out of the result. Only the form is judged here; rules that
// need the scene or the operations belong to readFile.
std::vector<ObjectDef> parseSceneText(std::string_view text, const std::string& fileName,
                                      std::vector<std::string>& errors) {
    std::vector<ObjectDef> defs;
    std::vector<std::string> tokens;
    std::vector<float> nums;
    size_t lineNo = 0;
    while (!text.empty()) {
        ++lineNo;
        size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        // A last line without a newline is still read; text then becomes empty and ends the loop.
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        std::string where = fileName + ":" + std::to_string(lineNo) + ": ";
        std::string err;
        if (!tokenize(line, tokens, err)) {
            errors.push_back(where + err);
            continue;
        }
        // Blank and comment lines are skipped only after being counted, so line numbers in
        // messages match the file.
        if (tokens.empty()) continue;
        ObjectDef def;
        def.origin = fileName + ":" + std::to_string(lineNo);
        // A quoted name fails here, because the marker from tokenize is not a valid name
        // character.
        if (!validName(tokens[0])) {
            errors.push_back(where + "bad object name \"" + tokens[0] + "\"");
            continue;
        }
        def.name = tokens[0];
        bool ok = true, hasAt = false;
        // Clearing ok also ends the attribute loop, so a line reports its first faulty attribute
        // only and its half-filled definition is never added.
        auto bad = [&](const std::string& m) {
            errors.push_back(where + def.name + ": " + m);
            ok = false;
        };
        for (size_t t = 1; t < tokens.size() && ok; ++t) {
            std::string tok = tokens[t];
            // Only the first = separates key from value; later ones remain part of the value.
            size_t eq = tok.find('=');
            std::string key = tok.substr(0, eq);
            std::string value = eq == std::string::npos ? std::string() : tok.substr(eq + 1);
            // The marker counts only directly after the = sign. It is removed here, so text=""
            // arrives as an empty value.
            bool quoted = !value.empty() && value.front() == '\x01';
            if (quoted) value.erase(0, 1);
            if (eq == std::string::npos) {
                if (key == "hit")
                    def.collider = true;
                else if (key == "off")
                    def.active = false;
                else if (key == "shared")
                    def.shared = true;
                else if (key == "window")
                    def.window = true;
                else
                    bad("unknown flag \"" + key + "\"");
                continue;
            }
            if (key == "text") {
                // Counts bytes, not characters, and does so after the escapes are resolved: \n is
                // one byte.
                if (value.size() > kMaxLabelBytes) {
                    bad("text= of " + std::to_string(value.size()) + " bytes, longer than the " +
                        std::to_string(kMaxLabelBytes) + " a label may have");
                    continue;
                }
                def.text = value;
                continue;
            }
            if (key == "label") {
                def.label = value;
                continue;
            }
            // text= and label= have been handled by now, so quotes around any other value, even a
            // valid number, are an error.
            if (quoted) {
                bad("only text= and label= take quoted text");
                continue;
            }
            if (key == "parent") {
                if (!validName(value)) bad("bad parent name \"" + value + "\"");
                def.parent = value;
            } else if (key == "at") {
                if (!parseFloats(value, nums) || (nums.size() != 2 && nums.size() != 3))
                    bad("at= wants X,Y or X,Y,Z");
                else
                    def.local = {nums[0], nums[1], nums.size() == 3 ? nums[2] : 0.0f};
                // Kept apart from def.local because at=0,0 could not be told from a missing at= by
                // its value.
                hasAt = true;
            } else if (key == "view") {
                if (!parseFloats(value, nums) || nums.size() != 2)
                    bad("view= wants X,Y");
                else
                    def.view = Vec2{nums[0], nums[1]};
            } else if (key == "size") {
                if (!parseFloats(value, nums) || nums.size() != 2 || nums[0] < 0 || nums[1] < 0)
                    bad("size= wants W,H (not negative)");
                else
                    def.size = {nums[0], nums[1]};
            } else if (key == "scale") {
                float s;
                if (!parseFloat(value, s))
                    bad("scale= wants a number");
                else
                    def.scale = s;
            } else if (key == "color") {
                Color c;
                if (!parseColor(value, c))
                    bad("color= wants R,G,B[,A] from 0 to 1 or #RRGGBB[AA]");
                else
                    def.color = c;
            } else if (key == "textcolor") {
                Color c;
                if (!parseColor(value, c))
                    bad("textcolor= wants R,G,B[,A] from 0 to 1 or #RRGGBB[AA]");
                else
                    def.textColor = c;
            } else if (key == "font") {
                float s;
                if (!parseFloat(value, s) || s <= 0)
                    bad("font= wants a size above 0");
                else
                    def.fontSize = s;
            } else if (key == "art") {
                if (!validName(value)) bad("art= wants a drawing's name (assets/art/NAME.svg)");
                def.art = value;
            } else if (key == "with") {
                if (!validName(value)) bad("with= wants the name of the state picture it is shown with");
                def.with = value;
            } else if (key == "tag") {
                if (!validName(value)) bad("bad tag \"" + value + "\"");
                def.tag = value;
            } else if (key == "on") {
                Binding b;
                if (!parseBinding(value, b))
                    bad("on= wants Controller.Operation or Controller.Operation(N)");
                else
                    def.binding = b;
            } else if (key == "slider") {
                // MIN may equal MAX. "0,10,3" passes; "0,10,11" and "10,0,5" do not.
                if (!parseFloats(value, nums) || nums.size() != 3 || nums[0] > nums[1] || nums[2] < nums[0] ||
                    nums[2] > nums[1])
                    bad("slider= wants MIN,MAX,VALUE with MIN <= VALUE <= MAX");
                else
                    def.slider = SliderState{nums[0], nums[1], nums[2]};
            } else {
                bad("unknown attribute \"" + key + "\"");
            }
        }
        // Tested after the loop so that the order of at= and view= on the line does not matter.
        if (ok && hasAt && def.view) bad("view= sets the position; it cannot go with at=");
        if (ok) defs.push_back(std::move(def));
    }
    return defs;
}

// Reads nothing yet. The file system, scene, operations and error list are held by reference and
// must outlive the loader. before_ notes how many errors the list already had, so that ok() judges
// this load alone.
ContentLoader::ContentLoader(FileSystem& files, std::string dir, Scene& scene, const Operations& operations,
                             std::vector<std::string>& errors)
    : files_(files), dir_(std::move(dir)), scene_(scene), operations_(operations), errors_(errors),
      before_(errors.size()) {}

// Does one piece of work per call and returns true once finished; further calls do nothing. An
// index with two files takes four calls: the index, each file, then checkWhole.
bool ContentLoader::step() {
    if (done_) return true;
    if (!indexRead_) {
        indexRead_ = true;
        // Without its index there is nothing to load, nor to check.
        if (!readIndex()) done_ = true;
    } else if (next_ < names_.size()) {
        readFile(names_[next_++]);
    } else {
        checkWhole();
        done_ = true;
    }
    return done_;
}

// Before step() has returned true, this only says that no error has turned up so far.
bool ContentLoader::ok() const {
    return errors_.size() == before_;
}

// False means the index itself could not be read. A bad line in it is reported and skipped, and
// the result is still true, so the remaining files load.
bool ContentLoader::readIndex() {
    std::string indexPath = dir_ + "/index.txt", index;
    if (auto r = files_.readAll(indexPath, index); !r) {
        errors_.push_back(r.error);
        return false;
    }
    std::vector<std::string> tokens;
    std::string err;
    size_t lineNo = 0;
    std::string_view rest = index;
    while (!rest.empty()) {
        ++lineNo;
        size_t nl = rest.find('\n');
        std::string_view line = rest.substr(0, nl);
        rest = nl == std::string_view::npos ? std::string_view{} : rest.substr(nl + 1);
        if (!tokenize(line, tokens, err) || tokens.size() > 1) {
            errors_.push_back(indexPath + ":" + std::to_string(lineNo) + ": one file name a line");
            continue;
        }
        if (tokens.empty()) continue;
        // Only plain names: the index cannot point outside the content folder.
        if (tokens[0].find('/') != std::string::npos || tokens[0].starts_with(".")) {
            errors_.push_back(indexPath + ":" + std::to_string(lineNo) +
                              ": not a file of this folder: " + tokens[0]);
            continue;
        }
        // Files are read in the order of the index; a name listed twice is read twice.
        names_.push_back(tokens[0]);
    }
    return true;
}

// A file that cannot be read costs only its own objects; the next step goes on with the next file.
void ContentLoader::readFile(const std::string& name) {
    std::string path = dir_ + "/" + name, text, err;
    if (auto r = files_.readAll(path, text); !r) {
        errors_.push_back(r.error);
        return;
    }
    // Messages name the file under assets/scene/ whatever dir_ is; the path actually opened is the
    // one above.
    std::string shown = "assets/scene/" + name;
    // Syntax errors go straight into errors_, so the loop sees only well-formed definitions. Each
    // one that breaks a rule below is skipped on its own.
    for (const auto& def : parseSceneText(text, shown, errors_)) {
        std::string where = def.origin + ": " + def.name + ": ";
        if (def.parent.empty() && def.name != "Canvas") {
            errors_.push_back(where + "needs parent= (only Canvas is a root)");
            continue;
        }
        if (def.view && def.parent != "World") {
            errors_.push_back(where + "a view picture must be a child of World");
            continue;
        }
        if (def.binding) {
            // Empty when no operation of that name is registered, so registration has to come
            // before loading.
            auto arity = operations_.arity(def.binding->operation);
            if (!arity) {
                errors_.push_back(where + "binding to unknown operation \"" + def.binding->operation + "\"");
                continue;
            }
            bool wantsInt = *arity == Operations::Arity::Int;
            // Both directions are errors: PanelMove_expand_2, registered with addInt, must have a
            // number, and an operation that takes none must not be given one.
            if (wantsInt != def.binding->argument.has_value()) {
                errors_.push_back(where + "operation " + def.binding->operation +
                                  (wantsInt ? " needs an integer argument" : " takes no argument"));
                continue;
            }
        }
        if (!scene_.add(def, err)) errors_.push_back(where + err);
    }
}

// Runs after the last file, because Canvas and World may stand in any of them.
void ContentLoader::checkWhole() {
    // The scale is compared exactly, not within a margin. World is checked separately, so one run
    // can report both objects.
    if (SceneObject* canvas = scene_.find("Canvas"); !canvas) {
        errors_.push_back(dir_ + ": no Canvas root");
    } else if (canvas->scale() != kWorldPerCanvasUnit) {
        errors_.push_back(canvas->origin() + ": Canvas: scale must be 0.015");
    }
    if (!scene_.find("World")) errors_.push_back(dir_ + ": no World object");
}

// Loads everything in one call, for callers that need no steps in between. On false the scene
// still holds the objects that were added without error.
bool loadContent(FileSystem& files, const std::string& dir, Scene& scene, const Operations& operations,
                 std::vector<std::string>& errors) {
    ContentLoader loader(files, dir, scene, operations, errors);
    while (!loader.step()) {}
    return loader.ok();
}

} // namespace terminus
