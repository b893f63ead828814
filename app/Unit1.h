// The trainer's window: every component of the layout as a member, every behaviour as
// an event handler named after its control and event.
//
// The life-cycle handlers, "выход" and the display size live in Unit1.cpp; pages and the
// navigation bar in Pages.cpp; the choice tasks in ChoiceTasks.cpp; the numeric task in
// NumericTask.cpp. The task logic that needs no window is in quiz/.
#pragma once

#include "platform/controls/Edit.h"
#include "platform/controls/GroupBox.h"
#include "platform/controls/Image.h"
#include "platform/controls/Label.h"
#include "platform/controls/RadioButton.h"
#include "platform/controls/Shape.h"
#include "platform/controls/SpeedButton.h"
#include "platform/controls/XPManifest.h"
#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/forms/Screen.h"
#include "platform/x11/WinApi.h"

// Runs the whole trainer from one window: the handlers share state only through the controls, so
// the pressed radio button, the field text, the frame colour and the page width are the record of
// where the user is. A click on a section button hides every page, marks one bar, widens one page,
// resets that page's tasks and moves the focus last. Within a choice task, the check, repeat and
// option handlers rebuild the same list of button and frame pairs and hand it to the shared
// helpers. The component pointers start null and are usable only after the layout has been loaded,
// which happens in two stages.
class TForm1 : public TForm {
public:
    // Loads the window, its direct children and the start page at once, and leaves the contents of
    // the section pages to a callback after the first paint. Code that runs before that callback,
    // such as FormCreate, must keep to controls of the first stage.
    explicit TForm1(TComponent* Owner);

    // The window's direct children: the navigation bar, the five pages, the manifest.
    TSpeedButton* SpeedButton1 = nullptr;
    TSpeedButton* SpeedButton2 = nullptr;
    TSpeedButton* SpeedButton3 = nullptr;
    TSpeedButton* SpeedButton4 = nullptr;
    // Shape_1 to Shape_4 belong to SpeedButton1 to SpeedButton4 by number. The section handlers
    // whiten all four before colouring one lime, so two sections are not marked together.
    TShape* Shape_1 = nullptr;
    TShape* Shape_2 = nullptr;
    TShape* Shape_3 = nullptr;
    TShape* Shape_4 = nullptr;
    TSpeedButton* SpeedButton6 = nullptr;
    // GroupBox0 to GroupBox4 are shown and hidden by width alone, so controls on a page of width 0
    // still exist and can be reset. FormCreate calls Clr_GB, which dereferences all five, so they
    // have to exist by then.
    TGroupBox* GroupBox0 = nullptr;
    TGroupBox* GroupBox1 = nullptr;
    TGroupBox* GroupBox2 = nullptr;
    TGroupBox* GroupBox3 = nullptr;
    TGroupBox* GroupBox4 = nullptr;
    TXPManifest* XPManifest1 = nullptr;

    // Start page.
    TSpeedButton* SpeedButton0 = nullptr;
    TImage* Img_fon = nullptr;
    TShape* Shape1 = nullptr;
    TImage* Img_kepler = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Lbl_zagol = nullptr;

    // Ellipse page.
    TLabel* Label2 = nullptr;
    TImage* Image2 = nullptr;
    // Not a page: Clr_GB leaves GroupBox5 to GroupBox12 alone.
    TGroupBox* GroupBox5 = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label4 = nullptr;
    TLabel* Label5 = nullptr;
    TLabel* Label6 = nullptr;
    TSpeedButton* SpeedButton5 = nullptr;
    TShape* Shape_z11 = nullptr;
    TShape* Shape_z12 = nullptr;
    TShape* Shape_z13 = nullptr;
    TSpeedButton* SpeedButton7 = nullptr;
    TLabel* Label21 = nullptr;
    TLabel* Label22 = nullptr;
    TLabel* Label23 = nullptr;
    TRadioButton* RadioButton1 = nullptr;
    TRadioButton* RadioButton2 = nullptr;
    TRadioButton* RadioButton3 = nullptr;
    TGroupBox* GroupBox6 = nullptr;
    TLabel* Label7 = nullptr;
    TSpeedButton* SpeedButton8 = nullptr;
    TSpeedButton* SpeedButton9 = nullptr;
    // Carries the verdict for Edit1, as Shape3 does for Edit2.
    TShape* Shape2 = nullptr;
    TImage* Image1 = nullptr;
    TShape* Shape3 = nullptr;
    TLabel* Label8 = nullptr;
    TSpeedButton* SpeedButton10 = nullptr;
    TLabel* Label9 = nullptr;
    TLabel* Label10 = nullptr;
    // Checked against 0.8, while Edit2 is checked against 5.0.
    TEdit* Edit1 = nullptr;
    TEdit* Edit2 = nullptr;

    // First-law page.
    TLabel* Label11 = nullptr;
    TImage* Image3 = nullptr;
    TGroupBox* GroupBox7 = nullptr;
    TLabel* Label12 = nullptr;
    TLabel* Label13 = nullptr;
    TLabel* Label14 = nullptr;
    TSpeedButton* SpeedButton11 = nullptr;
    TShape* Shape_z21 = nullptr;
    TShape* Shape_z22 = nullptr;
    TSpeedButton* SpeedButton12 = nullptr;
    TLabel* Label15 = nullptr;
    TLabel* Label20 = nullptr;
    TRadioButton* RadioButton4 = nullptr;
    TRadioButton* RadioButton5 = nullptr;
    TGroupBox* GroupBox8 = nullptr;
    TLabel* Label16 = nullptr;
    TSpeedButton* SpeedButton13 = nullptr;
    TShape* Shape4 = nullptr;
    TShape* Shape5 = nullptr;
    TShape* Shape6 = nullptr;
    TSpeedButton* SpeedButton14 = nullptr;
    TLabel* Label24 = nullptr;
    TLabel* Label25 = nullptr;
    TLabel* Label26 = nullptr;
    TImage* Image4 = nullptr;
    TLabel* Label17 = nullptr;
    TLabel* Label18 = nullptr;
    TLabel* Label19 = nullptr;
    TRadioButton* RadioButton6 = nullptr;
    TRadioButton* RadioButton7 = nullptr;
    TRadioButton* RadioButton8 = nullptr;

    // Second-law page.
    TLabel* Label27 = nullptr;
    TImage* Image5 = nullptr;
    TGroupBox* GroupBox9 = nullptr;
    TLabel* Label28 = nullptr;
    TLabel* Label29 = nullptr;
    TLabel* Label30 = nullptr;
    TLabel* Label31 = nullptr;
    TSpeedButton* SpeedButton15 = nullptr;
    TShape* Shape7 = nullptr;
    TShape* Shape8 = nullptr;
    TShape* Shape9 = nullptr;
    TSpeedButton* SpeedButton16 = nullptr;
    TLabel* Label32 = nullptr;
    TLabel* Label33 = nullptr;
    TLabel* Label34 = nullptr;
    TRadioButton* RadioButton9 = nullptr;
    TRadioButton* RadioButton10 = nullptr;
    TRadioButton* RadioButton11 = nullptr;
    TGroupBox* GroupBox10 = nullptr;
    TLabel* Label35 = nullptr;
    TSpeedButton* SpeedButton17 = nullptr;
    TSpeedButton* SpeedButton18 = nullptr;
    TLabel* Label37 = nullptr;
    TLabel* Label38 = nullptr;
    TImage* Image6 = nullptr;
    TLabel* Label39 = nullptr;
    TLabel* Label40 = nullptr;
    // The numbers run crosswise here: RadioButton12 is paired with Shape11 and RadioButton13 with
    // Shape10. Pairing them by ascending number would put the verdict on the wrong option.
    TShape* Shape10 = nullptr;
    TShape* Shape11 = nullptr;
    TRadioButton* RadioButton12 = nullptr;
    TRadioButton* RadioButton13 = nullptr;

    // Third-law page.
    TLabel* Label36 = nullptr;
    TImage* Image7 = nullptr;
    TGroupBox* GroupBox11 = nullptr;
    TLabel* Label41 = nullptr;
    TSpeedButton* SpeedButton19 = nullptr;
    TShape* Shape12 = nullptr;
    TShape* Shape13 = nullptr;
    TShape* Shape14 = nullptr;
    TSpeedButton* SpeedButton20 = nullptr;
    TLabel* Label45 = nullptr;
    TLabel* Label46 = nullptr;
    TLabel* Label47 = nullptr;
    TImage* Image9 = nullptr;
    TLabel* Label42 = nullptr;
    TLabel* Label43 = nullptr;
    TLabel* Label44 = nullptr;
    TRadioButton* RadioButton14 = nullptr;
    TRadioButton* RadioButton15 = nullptr;
    TRadioButton* RadioButton16 = nullptr;
    TGroupBox* GroupBox12 = nullptr;
    TLabel* Label48 = nullptr;
    TSpeedButton* SpeedButton21 = nullptr;
    TSpeedButton* SpeedButton22 = nullptr;
    TLabel* Label49 = nullptr;
    TLabel* Label50 = nullptr;
    TLabel* Label51 = nullptr;
    TShape* Shape15 = nullptr;
    TShape* Shape16 = nullptr;
    // Paired with Shape16, and RadioButton18 with Shape15, again against the numbering.
    TRadioButton* RadioButton17 = nullptr;
    TRadioButton* RadioButton18 = nullptr;

    // Life cycle and closing.
    void FormCreate(TObject* Sender);
    // Relies on FormCreate having stored the earlier size, since it passes SavedWidth and
    // SavedHeight on unchecked.
    void FormDestroy(TObject* Sender);
    // Closes the window on key code 27 (Esc) and leaves other keys as they are.
    void FormKeyPress(TObject* Sender, char16_t& Key);
    void SpeedButton6Click(TObject* Sender);

    // Pages and navigation bar.
    void Clr_GB();
    void Clr_shp();
    void SpeedButton0Click(TObject* Sender);
    // Empties the two fields itself instead of calling SpeedButton9Click, which would also move
    // the focus to Edit1. The focus is set once, at the end, on RadioButton1.
    void SpeedButton1Click(TObject* Sender);
    void SpeedButton2Click(TObject* Sender);
    void SpeedButton3Click(TObject* Sender);
    void SpeedButton4Click(TObject* Sender);

    // Choice tasks: check, repeat, and one handler per option.
    void SpeedButton5Click(TObject* Sender);
    // Also called by SpeedButton1Click, so a change to this reset changes what entering the page
    // does. The repeat handlers of the other choice tasks are reused by their section buttons in
    // the same way.
    void SpeedButton7Click(TObject* Sender);
    void RadioButton1Click(TObject* Sender);
    void RadioButton2Click(TObject* Sender);
    void RadioButton3Click(TObject* Sender);
    void SpeedButton11Click(TObject* Sender);
    void SpeedButton12Click(TObject* Sender);
    void RadioButton4Click(TObject* Sender);
    void RadioButton5Click(TObject* Sender);
    void SpeedButton13Click(TObject* Sender);
    void SpeedButton14Click(TObject* Sender);
    void RadioButton6Click(TObject* Sender);
    void RadioButton7Click(TObject* Sender);
    void RadioButton8Click(TObject* Sender);
    void SpeedButton15Click(TObject* Sender);
    void SpeedButton16Click(TObject* Sender);
    void RadioButton9Click(TObject* Sender);
    void RadioButton10Click(TObject* Sender);
    void RadioButton11Click(TObject* Sender);
    void SpeedButton17Click(TObject* Sender);
    void SpeedButton18Click(TObject* Sender);
    void RadioButton12Click(TObject* Sender);
    void RadioButton13Click(TObject* Sender);
    void SpeedButton19Click(TObject* Sender);
    void SpeedButton20Click(TObject* Sender);
    void RadioButton14Click(TObject* Sender);
    void RadioButton15Click(TObject* Sender);
    void RadioButton16Click(TObject* Sender);
    void SpeedButton21Click(TObject* Sender);
    void SpeedButton22Click(TObject* Sender);
    void RadioButton17Click(TObject* Sender);
    void RadioButton18Click(TObject* Sender);

    // Numeric task.
    void Edit1KeyPress(TObject* Sender, char16_t& Key);
    // Key is passed by reference together with the text already in Edit2, so the filter can judge
    // a keystroke by what precedes it and change it.
    void Edit2KeyPress(TObject* Sender, char16_t& Key);
    void SpeedButton8Click(TObject* Sender);
    void SpeedButton10Click(TObject* Sender);
    void SpeedButton9Click(TObject* Sender);
};

// FormCreate and FormKeyPress reach the window through this pointer rather than through this, so
// it must be set before either runs.
extern TForm1* Form1;

// The desktop size found at start, restored when the window is destroyed.
extern WORD SavedWidth;
// Filled with SavedWidth before FormCreate switches the display; reading the screen after the
// switch could store 1152 x 864 as the size to restore.
extern WORD SavedHeight;

// Asks the primary display for width x height; the answer is not looked at.
void Set_Res(WORD width, WORD height);

// The width of a shown page: 1136, or as much less as a window scaled down to fit a small
// screen is.
int PageShownWidth();
