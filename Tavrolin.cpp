#include "TavrolinApplication.h"
#include "Tavrolin_frm.h"

int main(int argc, char* argv[]) {
    TavrolinApplication application(argc, argv);
    TForm1 Form1;
    Form1.show();
    return application.exec();
}
