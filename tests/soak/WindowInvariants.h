// The rules that hold on the trainer's window after every event, read off its controls.
#pragma once

#include <string>

class TForm1;

// Empty when every rule holds, else a sentence saying which one is broken:
// - exactly one page is shown (width 1136, the others 0);
// - at most one indicator bar is lime, and it is the bar of the section page shown (on
//   the start page, the ellipse bar of the layout);
// - each choice task shows a verdict on at most one option, the checked one, and its
//   text and frame agree ("верно" lime on the right option, "неверно" red on a wrong one);
// - no number field holds more than 5 characters.
std::string CheckWindowInvariants(const TForm1& form);
