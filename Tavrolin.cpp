#include "GameAccessibility.h"
#include "PlatformStart.h"
#include "TavrolinApplication.h"
#include "Tavrolin_frm.h"

int main(int argc, char* argv[]) {
    PlatformStart start;
    TavrolinApplication application(argc, argv);
    start.succeeded();
    // After the application object, before the window: see installGameAccessibility.
    installGameAccessibility();
    TForm1 Form1;
    Form1.show();
    return application.exec();
}
