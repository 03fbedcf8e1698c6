// The command table of the named menu buttons and the two back tables: the "back" command
// and the platform's back key. In both back tables the first shown panel in the table's
// order decides; when none is shown nothing happens.

#include <array>
#include <string_view>

#include "menu/level_carousel.h"
#include "menu/main_menu.h"
#include "platform/core/log.h"
#include "platform/device/quit.h"
#include "platform/device/url.h"

namespace {
// An unset link is logged under its setting's name and the press ends there, as there is no
// address to open.
void openLink(engine::Engine& game, const char* setting, const std::string& url) {
  if (url.empty()) {
    engine::log::warning(std::string("mainmenu: the store link ") + setting + " is not set");
    return;
  }
  engine::openURL(game, url);
}
}  // namespace

// One row of a back table. It holds member pointers rather than panels, so the tables can be
// constexpr and still act on whichever controller runs them.
struct mainmenu::BackRow {
  PanelField shownPanel;                 // the row applies when this panel is shown
  std::array<PanelField, 3> hideAtOnce;  // null entries are unused
  PanelField from, to;                   // the transition
  bool bannerOn;                         // else banner off
  int sequenceId;                        // advert sequence afterwards; -1 for none
  bool requestCarouselRebuild;           // set `levelscroll` before the hides
};

void mainmenu::Buttons(const std::string& btn_name) {
  struct Command {
    std::string_view name;
    void (mainmenu::*run)();
  };
  // Names match exactly, case included: "Ok" runs ok(), while "ok" matches no entry and nothing
  // runs.
  static constexpr Command kCommands[] = {
      {"play", &mainmenu::play},       {"back", &mainmenu::back},
      {"setting", &mainmenu::setting}, {"quitYes", &mainmenu::quitYes},
      {"quitNo", &mainmenu::quitNo},   {"Ok", &mainmenu::ok},
      {"Buy", &mainmenu::buy},         {"rateUs", &mainmenu::rateUs},
      {"more", &mainmenu::more},       {"Ad1", &mainmenu::ad1},
      {"Ad2", &mainmenu::ad2}};
  for (const Command& c : kCommands)
    if (c.name == btn_name) return (this->*c.run)();
}

void mainmenu::play() {
  click();
  transition(&mainmenu::mainPanel, &mainmenu::TruckSelectionPanel);
  bannerOff();
}

// Each row hides at once the panels that are neither its source nor its target,
// notEnoughCoinsPanel aside, and leaves those two to fade. quitPanel has no row, so with that
// panel alone on show the command does no more than click().
void mainmenu::back() {
  click();
  // One row a panel, laid out as a table.
  // clang-format off
  static constexpr BackRow kRows[] = {
      {&mainmenu::mainPanel,
       {&mainmenu::TruckSelectionPanel, &mainmenu::LevelSelectionPanel, &mainmenu::settingPanel},
       &mainmenu::mainPanel, &mainmenu::quitPanel, true, 2, false},
      {&mainmenu::TruckSelectionPanel,
       {&mainmenu::LevelSelectionPanel, &mainmenu::settingPanel, &mainmenu::quitPanel},
       &mainmenu::TruckSelectionPanel, &mainmenu::mainPanel, true, -1, false},
      {&mainmenu::LevelSelectionPanel,
       {&mainmenu::quitPanel, &mainmenu::mainPanel, &mainmenu::settingPanel},
       &mainmenu::LevelSelectionPanel, &mainmenu::TruckSelectionPanel, false, -1, true},
      {&mainmenu::settingPanel,
       {&mainmenu::TruckSelectionPanel, &mainmenu::LevelSelectionPanel, &mainmenu::quitPanel},
       &mainmenu::settingPanel, &mainmenu::mainPanel, true, -1, false},
  };
  // clang-format on
  runBackRows(kRows);
}

// Unlike the "back" command, this table ends with a row for quitPanel, so the key also leads from
// there to mainPanel. click() comes before the rows are tested, so it runs even when no panel
// matches.
void mainmenu::backKey() {
  click();
  // One row a panel, laid out as a table.
  // clang-format off
  static constexpr BackRow kRows[] = {
      {&mainmenu::mainPanel, {}, &mainmenu::mainPanel, &mainmenu::quitPanel, true, 2, false},
      {&mainmenu::TruckSelectionPanel, {&mainmenu::quitPanel},
       &mainmenu::TruckSelectionPanel, &mainmenu::mainPanel, true, -1, false},
      {&mainmenu::LevelSelectionPanel, {&mainmenu::quitPanel},
       &mainmenu::LevelSelectionPanel, &mainmenu::TruckSelectionPanel, false, -1, true},
      {&mainmenu::settingPanel, {}, &mainmenu::settingPanel, &mainmenu::mainPanel, true, -1, false},
      {&mainmenu::quitPanel, {}, &mainmenu::quitPanel, &mainmenu::mainPanel, true, -1, false},
  };
  // clang-format on
  runBackRows(kRows);
}

void mainmenu::runBackRows(std::span<const BackRow> rows) {
  for (const BackRow& row : rows) {
    if (!shown(this->*row.shownPanel)) continue;
    if (row.requestCarouselRebuild) LevelCarousel::levelscroll = true;
    // A short list is filled up with null member pointers, which the test skips: a list naming
    // only quitPanel hides one panel and {} hides none.
    for (PanelField panel : row.hideAtOnce)
      if (panel) hide(this->*panel);
    transition(row.from, row.to);
    if (row.bannerOn)
      bannerOn();
    else
      bannerOff();
    if (row.sequenceId >= 0) sequence(row.sequenceId);
    // Without this return a later row could match the panel just opened: in backKey() the
    // mainPanel row activates quitPanel, and the quitPanel row would then lead straight back to
    // mainPanel.
    return;
  }
}

void mainmenu::setting() {
  click();
  transition(&mainmenu::mainPanel, &mainmenu::settingPanel);
  // Marked on each opening, because the choice handlers store the new index and close the panel
  // without touching the markers.
  markControlSchemes();
  bannerOn();
}

void mainmenu::quitYes() {
  click();
  engine::quitApplication(engine());
}

void mainmenu::quitNo() {
  click();
  hide(settingPanel);
  hide(TruckSelectionPanel);
  hide(LevelSelectionPanel);
  transition(&mainmenu::quitPanel, &mainmenu::mainPanel);
  bannerOn();
}

// The way back from a refused purchase(), which fades to notEnoughCoinsPanel and turns the banner
// on; this fades to the showroom again and turns it off.
void mainmenu::ok() {
  clickOnAdio();
  hide(settingPanel);
  hide(quitPanel);
  hide(LevelSelectionPanel);
  hide(mainPanel);
  transition(&mainmenu::notEnoughCoinsPanel, &mainmenu::TruckSelectionPanel);
  bannerOff();
}

void mainmenu::buy() {
  clickOnAdio();
  engine::log::info("Buy Button should be active");
  // purchase() does not test the panel itself, so a press made while the showroom is inactive has
  // to stop here.
  if (!shown(TruckSelectionPanel)) return;
  purchase();
}

void mainmenu::rateUs() {
  click();
  engine::log::info("RateButton Pressed");
  // The quoted name is also the field's name in the store links file, so the warning points at the
  // entry to fill in.
  openLink(engine(), "RateUsLink", RateUsLink);
}

void mainmenu::more() {
  click();
  engine::log::info("MoreButton Pressed");
  openLink(engine(), "MoreGamesLink", MoreGamesLink);
}

void mainmenu::ad1() {
  click();
  engine::log::info("Drift Pressed");
  openLink(engine(), "PromoLink1", PromoLink1);
}

void mainmenu::ad2() {
  click();
  engine::log::info("BusGame Pressed");
  openLink(engine(), "PromoLink2", PromoLink2);
}
