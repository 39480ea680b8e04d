// One button in a window with Vendrik's caption: what any Qt Widgets
// program pays to start, against which Vendrik's start-up is measured.
#include <QApplication>
#include <QPushButton>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QPushButton button(QStringLiteral("Vendrik"));
    button.setWindowTitle(QStringLiteral("Vendrik"));
    button.show();
    return QApplication::exec();
}
