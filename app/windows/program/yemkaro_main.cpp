/*
 * Defines the program's entry point, with CYemApp as its application.
 */
#include <wx/app.h>

#include "app/windows/yem_app.h"

wxIMPLEMENT_APP(CYemApp);
