#pragma once

namespace orbivane {

class TForm1;

// Builds the main window from its layout table: caption, placement, every
// control with its position, font, text and look, and the focus order.
// Binds no event.
void AssembleMainWindow(TForm1& form);

}  // namespace orbivane
