// A window of Vendrik's size holding one "Beenden" button where Vendrik has
// it: the floor for start-up time and memory at the same window size, so
// that what the window system and the screen pay for the area is paid by
// both.
#include <QApplication>
#include <QPushButton>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Vendrik"));
    window.resize(395, 291);
    QPushButton button(QStringLiteral("Beenden"), &window);
    button.setGeometry(296, 216, 75, 25);
    window.show();
    return QApplication::exec();
}
