#include "PlatformStart.h"
#include "TavrolinApplication.h"
#include "Tavrolin_frm.h"

int main(int argc, char* argv[]) {
    PlatformStart start;
    TavrolinApplication application(argc, argv);
    start.succeeded();
    TForm1 Form1;
    Form1.show();
    return application.exec();
}
