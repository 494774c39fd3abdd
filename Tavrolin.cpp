#include "TavrolinApplication.h"
#include "Tavrolin_frm.h"

int main(int argc, char* argv[]) {
    TavrolinApplication application(argc, argv);
    TForm1 Form1;
    QObject::connect(&application, &TavrolinApplication::handlerFailed, &Form1,
                     &TForm1::cancelDrag);
    Form1.show();
    return application.exec();
}
