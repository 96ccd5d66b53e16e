/*
 * Holds the hint texts as compile-time data and declares the one function that turns a text into
 * panel lines. When a hint is opened, PanelManager::Hint_1 or Hint_2 works out the current step
 * from the game data and uses that one number to index both kWords, for the text, and kStepTable,
 * for the panel and the view. The text goes through hintText and is set on the panel before the
 * panel is moved into place. Several steps can share a panel, so its text is written anew at every
 * opening and nothing here keeps state. The two tables must therefore stay in the same step order.
 */
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "hints/hint_tables.hpp"

// The words of the two hints for each step, one row a step. The first names the place and the kind of
// thing to do there; the second is about that step's own clue, or for an item the thing itself, and
// points at where it is. Neither gives the answer: the answer panels do. hints/hints.cpp lays them on the
// step's panel, broken into lines that fit it.
namespace terminus::hint_tables {

// A row is found by its position alone; the numbers in the comments beside the rows are for the
// reader and the code never sees them. A row put in or taken out in the middle shifts the words of
// every later step: with a new row before 007, step 7 would show the new text and step 8 the words
// about the heart sign. The array size is kSteps, so a row too many does not compile, but a row
// too few does: the steps at the end then get two empty views, and their hints show the heading
// with a blank line under it.
struct Words {
    // Hint_1 reads the first and Hint_2 the second. These are views that own no characters, which
    // works because the rows are string literals and those live as long as the program; a view of
    // a temporary string would dangle. Write the words as plain running text: the wrapping splits
    // at the space character only and drops repeated spaces, while a newline typed here would
    // count as part of a word and upset the line lengths. Length is counted in bytes, so a
    // character outside ASCII takes up more than one place of a line.
    std::string_view first, second;
};

// clang-format off
constexpr std::array<Words, kSteps> kWords = {{
    /* 000 */ {"On platform 1, by the lockers: a lock of four letter wheels wants a word. A note on this platform tells it.",
               "The note pinned to the pillar near the start of platform 1 turns numbers into letters. Read its four numbers that way."},
    /* 001 */ {"On platform 1, at the two lockers: the letter lock has opened one of them. What is inside is yours to take.",
               "Look into the locker the letter lock opened: the drink that stands in it can be taken."},
    /* 002 */ {"On platform 1, at the panel of four lamps: they want pressing in an order that a board on this platform gives.",
               "The arrivals timetable under the blinking train lights gives each train's time and cars. Take the trains earliest first: their cars are the lamps."},
    /* 003 */ {"On platform 1, at the two lockers: the lamp panel has opened the second one. What is inside is yours to take.",
               "Look into the lunch locker, the one that stayed shut until now: the lunch in it can be taken."},
    /* 004 */ {"On platform 1, at the counter under the shape poster: something you took from the lockers is set down here.",
               "The counter has a place for a drink. Which of your items is one?"},
    /* 005 */ {"On platform 1, at the counter under the shape poster: the box here wants a second thing from the lockers beside it.",
               "The counter has a place for a meal as well. Which of your items is one?"},
    /* 006 */ {"On platform 1, at the counter: with the drink and the meal set down, the box on it has opened. Take what it held.",
               "The open box on the counter holds a plate for one of the two signs further along platform 1."},
    /* 007 */ {"On platform 1, at the heart and clover signs: one of them is missing its plate, and you carry it.",
               "The heart sign is bare. Which of your items has its shape?"},
    /* 008 */ {"On platform 1, at the shape lock: four wheels of shapes want the shapes a poster on this platform describes.",
               "The shape poster over the counter describes four shapes, 1 to 4, by their sides, points and corners. The wheels take them left to right."},
    /* 009 */ {"On platform 1, at the box the shape lock held shut: it is open now, and what is inside is yours to take.",
               "The open box holds the handle of a lever. The lever is in the concourse, behind a locked door."},
    /* 010 */ {"In the concourse, at the kiosk shutter: its blind wants raising and lowering in an order scratched nearby.",
               "Marks are scratched on the wall beside the kiosk shutter: each ^ is the blind up, each v the blind down, read left to right."},
    /* 011 */ {"In the concourse, at the kiosk: the shutter is up, and what hangs behind it is yours to take.",
               "Behind the raised shutter hangs a key with a paper tag. It opens a door on platform 1."},
    /* 012 */ {"In the concourse, at the priority-seat lock: four wheels want the people the seats are for. Signs in the concourse say.",
               "The priority-seat sign is in three parts along the concourse. Each part says who a seat is for; seats 1 to 4 are the wheels, left to right."},
    /* 013 */ {"In the concourse, beyond the door the seat lock opened: a lever here lacks its handle, and you carry one.",
               "The lever's square socket takes the handle from the box the shape lock opened on platform 1."},
    /* 014 */ {"On platform 1, at the rest-room door: it is locked, and you carry what opens it.",
               "The key with the paper tag, from behind the kiosk shutter, fits the lock of this door."},
    /* 015 */ {"In the rest room, at the four figure buttons: they want pressing in an order that a card by the door gives.",
               "The card on the rest-room door says: count the closed rooms in each figure. Each of its numbers is a count of rooms."},
    /* 016 */ {"In the rest room, at the key box: the figure buttons have opened it, and what is inside is yours to take.",
               "The open key box holds a folded ramp, long enough to bridge a gap."},
    /* 017 */ {"In the rest room: something small lies here, yours to take.",
               "A big coin lies in the rest room. Besides paying, its edge can turn a screw."},
    /* 018 */ {"In the back passage, at the bin lock: five wheels want what each bin takes. Two signs in the passage say.",
               "One sign in the back passage says which rubbish goes out on which day; the other gives the day of each bin, left to right."},
    /* 019 */ {"In the back passage, at the box by the bin-day sign: the bin lock has opened it, and what is inside is yours to take.",
               "The open box holds a fuse. A machine on platform 1 is missing one."},
    /* 020 */ {"On platform 1, at the machine's cover: it is screwed shut, and something you carry can turn the screws.",
               "The cover's screws have wide slots. The coin from the rest room fits them."},
    /* 021 */ {"On platform 1, behind the machine's cover: an empty socket wants something you carry.",
               "The socket behind the cover takes the fuse from the box in the back passage."},
    /* 022 */ {"On platform 1, at the lock of three digit wheels: the machine's monitor, lit now, tells its code.",
               "The monitor on the machine has boards to page through with its arrows. Each board gives one digit of the code as a question."},
    /* 023 */ {"On platform 1, at the box the number lock opened: what is inside is yours to take.",
               "The open box holds a clover plate, the shape of the sign beside the heart sign."},
    /* 024 */ {"On platform 1, at the heart and clover signs: the clover sign is still bare, and you carry its plate.",
               "The clover plate from the number lock's box fits the clover sign."},
    /* 025 */ {"In the back passage, at the door to platform 2: the gap in front of it is too wide to cross, and you carry a bridge.",
               "The folded ramp from the rest room's key box reaches across the gap."},
    /* 026 */ {"In the station office, at the signal lock: five wheels of lamp colours want today's signals. A card in this room tells them.",
               "The signal rule card in the station office says which colour means stop, caution and go, and lists today's five signals in order."},
    /* 027 */ {"In the station office, at the box the signal lock opened: what is inside is yours to take.",
               "The open box holds a pair of scissors. Somewhere a seal wants cutting."},
    /* 028 */ {"On platform 2, at the ice machine: it wants paying, and you carry the money.",
               "The machine's coin slot takes the coin that turned the screws on platform 1."},
    /* 029 */ {"On platform 2, at the ice machine: it is paid, and what came out is yours to take.",
               "Look at the ice machine: the block of ice it gave out can be taken."},
    /* 030 */ {"The ice from platform 2's machine is in your item box. Something is frozen in it: look at it closely.",
               "Tap the ice twice in your item box to see it up close, and look at what it holds."},
    /* 031 */ {"The pouch from the ice of platform 2 is in your item box. It is sealed, and you carry something that cuts.",
               "Look closely at the pouch (tap it twice): its seal can be cut off with the scissors from the station office."},
    /* 032 */ {"In the station office, at the hook in the ceiling: something you carry hangs here.",
               "The folding fan from the pouch is meant for the hook over the desk."},
    /* 033 */ {"In the station office, at the footprint lock: four wheels of steps want the way the footprints went. A plan in this room shows it.",
               "The office floor plan has north at the top. Turn each compass word of the footprints into a step on the plan: west is to the left."},
    /* 034 */ {"In the station office, at the box the footprint lock opened: what is inside is yours to take.",
               "The open box holds a screwdriver. A box on platform 2 is screwed shut."},
    /* 035 */ {"On platform 2, at the tea box: its lid is held by screws, and you carry a tool for them.",
               "The screwdriver from the footprint lock's box turns the tea box's screws."},
    /* 036 */ {"On platform 2, at the tea box: it is open now, and what is inside is yours to take.",
               "Inside the opened tea box stands a bottle of green tea."},
    /* 037 */ {"In the station office, at the bottle stand: it stands empty, and you carry a bottle.",
               "The bottle of tea from the tea box on platform 2 belongs on this stand."},
    /* 038 */ {"In the station office, at the panel of eight lamps: they want pressing to spell a word. A key in this room gives each lamp its letter.",
               "The lamp key in the station office gives each lamp a letter and asks a riddle. Spell its answer with the lamps, one press a letter."},
    /* 039 */ {"In the station office, at the bottle stand: the lamps have moved the bottle, and what it stood on is yours to take.",
               "Where the bottle stood lies a small yellow platform step."},
    /* 040 */ {"On platform 2, at the edge of the track: something you carry is set down here.",
               "The yellow step from the station office's bottle stand belongs here, at the edge of platform 2."},
    /* 041 */ {"On platform 2, at the door lock of four digits: it wants a date that a torn calendar on this platform tells.",
               "The torn calendar on platform 2 tells when the station closed: a day and a month. The code is the day, then the month."},
    /* 042 */ {"On platform 3, at the plate lock: four wheels want numbers of plates. The cafe tables on this platform show them.",
               "Four cafe tables on platform 3 each show the plates left on them. Count the plates of tables 1 to 4; the wheels go left to right."},
    /* 043 */ {"On platform 3, at the box the plate lock opened: what is inside is yours to take.",
               "The open box holds a spanner. The train switch on platform 2 wants one."},
    /* 044 */ {"On platform 2, at the train switch: it will not move yet, and you carry what it lacks.",
               "The spanner from the plate lock's box on platform 3 fits the train switch."},
    /* 045 */ {"On platform 2, at the track: a train stands here. Is it the one to get on?",
               "The switch lever on platform 2 swaps the trains at the platform. With the green train in, look closer at it and get on."},
    /* 046 */ {"In the green train, at the animal lock: four wheels want the passengers of the animal carriage. Signs by the seats say who sits where.",
               "Each seat of the animal carriage has a sign: the passenger who flies, swims, barks or purrs. The wheels go in seat order, 1 to 4."},
    /* 047 */ {"In the green train, at the cabinet the animal lock opened: what is inside is yours to take.",
               "The open cabinet holds a little red toy train."},
    /* 048 */ {"In the green train, at the open cabinet: with the toy train out, there is more inside to take.",
               "Where the toy train stood in the cabinet lies a big red button."},
    /* 049 */ {"In the green train, at the doors: a button is missing here, and you carry one.",
               "The red button from the cabinet fits the empty collar by the doors: it opens the sealed train."},
    /* 050 */ {"On platform 3, at the lock of four letter wheels: it wants a word. A riddle in four parts along this platform gives it.",
               "The riddle along platform 3 is in four parts. Its word has the four letters on the wheels, once each, and trains run on it."},
    /* 051 */ {"On platform 3, at the box the letter lock opened: what is inside is yours to take.",
               "The open box holds a light bulb. A lamp by the toy track on platform 2 has none."},
    /* 052 */ {"On platform 2, at the ice-cream lock: three wheels of flavours want an order. An order ticket on this platform describes it.",
               "The order ticket, in two parts, describes three scoops, left to right: one with a stone, one with its seeds outside, one green with a netted skin."},
    /* 053 */ {"In the station office, at the three push buttons by the fan: they want an order. The WiFi sign on platform 3 gives it.",
               "The card under the WiFi sign on platform 3 shows the key as groups of bars. The number of bars in a group is the button to press."},
    /* 054 */ {"In the station office, at the fan: it has stopped, and what it let go is yours to take.",
               "By the stopped fan lies a gold star plate."},
    /* 055 */ {"On platform 2, at the sign board over the platform: a star is missing, and you carry one.",
               "The gold star that the fan let go in the station office belongs on this sign board."},
    /* 056 */ {"In the station office: a long thing lies here, yours to take.",
               "A plank lies in the station office, long enough to bridge a gap."},
    /* 057 */ {"On platform 3, at the far door: the gap in front of it is too wide to cross, and you carry a bridge.",
               "The plank from the station office reaches across the gap in front of the far door."},
    /* 058 */ {"On the last platform, at the roof lock: four wheels want roof colours. The view of the town from this platform tells them.",
               "The view of the town names four roofs, left to right, each by a thing of its colour. Give each roof that colour."},
    /* 059 */ {"On the last platform, at the box the roof lock opened: what is inside is yours to take.",
               "The open box holds an empty IC card. It must be charged before a gate will take it."},
    /* 060 */ {"On platform 2, at the toy track: its lamp has no bulb, and you carry one.",
               "The light bulb from the letter lock's box on platform 3 screws into the lamp by the toy track."},
    /* 061 */ {"On platform 2, at the toy track: the track is empty, and you carry a train for it.",
               "The toy train from the green train's cabinet runs on this track."},
    /* 062 */ {"On platform 2, at the toy track: the toy train has stopped by the lamp, and what it brought is yours to take.",
               "Where the toy train stopped, by the lamp, lies a cloth purse."},
    /* 063 */ {"The purse from the toy track on platform 2 is in your item box. Something is folded in it: look at it closely.",
               "Tap the purse twice in your item box to open it, and look at what it holds."},
    /* 064 */ {"On the last platform, at the charging machine: it charges travel cards, and you carry one.",
               "The empty IC card from the roof lock's box goes into the machine's card slot."},
    /* 065 */ {"On the last platform, at the charging machine: the card is in, and the machine wants paying.",
               "The banknote from the purse goes into the machine's banknote slot."},
    /* 066 */ {"On the last platform, at the charging machine: the card is charged, and it is yours to take back.",
               "The charged IC card waits in the machine's card slot."},
    /* 067 */ {"On the last platform, at the ticket gate: the way out is here, and you carry the ticket that opens it.",
               "The charged IC card opens the ticket gate: the gate has a card reader."},
}};
// clang-format on

// The words are broken into lines of at most this many characters, and a hint has at most this many
// lines with its heading: so they stand on the panel above its button, whole words only, at the panel's
// font (48 canvas units, about 26 a character on average, on a panel some 900 wide inside its frame).
constexpr std::size_t kLineChars = 34;
// The heading takes one line, which leaves six for the words: at 34 characters each, with five
// spaces lost at the breaks, that is 209 characters at the very most, and less in practice because
// whole words leave line ends unfilled. The limit binds the texts in kWords, as hintText returns
// every line it makes. For example, the second hint of step 56 needs three lines at width 34, the
// last holding only "gap."; hintText narrows the width while the count stays three, down to 23,
// and gives "A plank lies in the", "station office, long", "enough to bridge a gap.", four lines
// with the heading.
constexpr std::size_t kMaxLines = 7;

// "First hint:" or "Second hint:" and the words, broken at spaces into lines of kLineChars at most.
std::string hintText(std::string_view heading, std::string_view words);

} // namespace terminus::hint_tables
