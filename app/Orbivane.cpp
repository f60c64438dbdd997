#include "toolkit/Application.h"
#include "window/Unit1.h"

int main(int argc, char** argv) {
    orbivane::toolkit::Application application(argc, argv);
    application.CreateForm(orbivane::Form1);
    return application.Run();
}
