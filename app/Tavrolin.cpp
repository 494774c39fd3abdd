#include "FrameChoice.h"
#include "GameAccessibility.h"
#include "PlatformStart.h"
#include "TavrolinApplication.h"
#include "Tavrolin_frm.h"
#include "TitledFrame.h"

#include <optional>

int main(int argc, char* argv[]) {
    PlatformStart start;
    TavrolinApplication application(argc, argv);
    start.succeeded();
    // After the application object, before the window: see installGameAccessibility.
    installGameAccessibility();
    TForm1 Form1;
    // A handler that fails mid-drag must not leave the block off the grid.
    QObject::connect(&application, &TavrolinApplication::handlerFailed, &Form1, &TForm1::cancelDrag);
    // Where the program draws its own title bar, the window is a frame with
    // one around the form.
    std::optional<TitledFrame> frame;
    if (wantsOwnTitleBar()) frame.emplace(Form1);
    QWidget& window = frame ? static_cast<QWidget&>(*frame) : Form1;
    window.show();
    return application.exec();
}
