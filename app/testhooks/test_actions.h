#pragma once
// TEST ONLY. The crash-recovery test (tests/integration/journal_crash_test.cpp) runs the real
// kts812 process against kts-press-sim and kills it; what it cannot do from outside is the
// operator's clicks. With the environment variable KTS812_TEST_ACTIONS set to a comma-separated
// list, the program does these clicks itself, in order, each as soon as the window is ready for it:
//   start  once the workbook is open and the port connected: the column of slot 1 of page 1 is
//          clicked, then BAŞLA (the button itself: the run, the port, the decoder and the journal
//          are the program's own)
//   yes    the start-up question is answered with its "Evet" button
//   save   Save, as from the menu
//   quit   Exit, as from the menu
// Each click is told on stderr. Without the variable (every normal run) nothing is done.
namespace kts::app::ui {

class TKTS812AppForm;

void TestEylemleriniKur(TKTS812AppForm& form);

} // namespace kts::app::ui
