// The application's main window: the default owner of dialogs and the framework's boxes.
#pragma once

class QWidget;

namespace platform {

void SetMainWindow(QWidget* window);
QWidget* MainWindow();

} // namespace platform
