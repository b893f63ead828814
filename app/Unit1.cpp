// The window's life cycle: building it, start-up sizing, the Esc key, "выход", and the
// display size that is switched at start and restored when the window is destroyed.
#include "app/Unit1.h"

#include <cstring>

#include "form/AccessibleTexts.h"
#include "form/EllipseAndFirstLawLayout.h"
#include "form/MainWindowLayout.h"
#include "form/SecondAndThirdLawLayout.h"
#include "platform/forms/ScreenFit.h"

namespace {
// The window's outer size while the program runs, and the display size it switches to.
constexpr WORD kWindowWidth = 1152;
constexpr WORD kWindowHeight = 650;
constexpr WORD kModeWidth = 1152;
constexpr WORD kModeHeight = 864;
} // namespace

TForm1* Form1 = nullptr;
WORD SavedWidth = 0;
WORD SavedHeight = 0;

void Set_Res(WORD width, WORD height)
{
    DEVMODEA mode;
    std::memset(&mode, 0, sizeof mode);
    mode.dmSize = sizeof mode;
    mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
    mode.dmPelsWidth = width;
    mode.dmPelsHeight = height;
    ChangeDisplaySettingsA(&mode, 0);
}

TForm1::TForm1(TComponent* Owner) : TForm(Owner)
{
    // A screen that cannot hold the 1152 x 650 window whole, neither after the switch to
    // 1152 x 864 nor without it, gets the whole window scaled down to its work area.
    DecideScreenFit(kWindowWidth, kWindowHeight, kModeWidth, kModeHeight);
    const LayoutScale scale = LoadLayout(*this, MainWindow<TForm1>, WindowChildren<TForm1>, StartPage<TForm1>);
    // The four section pages start hidden: they are built once the start page is on the
    // screen, before the window takes any input; the texts for assistive technology
    // name controls of every page, so they follow.
    BuildAfterFirstPaint([this, scale] {
        LoadLayoutTables(*this, scale, EllipseAndFirstLawPages<TForm1>, SecondAndThirdLawPages<TForm1>);
        ApplyAccessibleTexts(*this);
    });
}

void TForm1::FormCreate(TObject*)
{
    // The size from before the switch, so that the end can ask for it again.
    SavedWidth = static_cast<WORD>(Screen->Width());
    SavedHeight = static_cast<WORD>(Screen->Height());
    Set_Res(kModeWidth, kModeHeight);
    Form1->SetWidth(kWindowWidth);
    Form1->SetHeight(kWindowHeight);
    Form1->Clr_GB();
    Form1->GroupBox0->SetWidth(PageShownWidth());
}

void TForm1::FormDestroy(TObject*)
{
    Set_Res(SavedWidth, SavedHeight);
}

void TForm1::FormKeyPress(TObject*, char16_t& Key)
{
    if (Key == 27) Form1->Close();
}

void TForm1::SpeedButton6Click(TObject*)
{
    Close();
}
