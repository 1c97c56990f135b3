// The yardstick of the start-up benchmark: a bare Qt window of the program's size and place,
// with nothing in it.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Orvanta"));
    window.setGeometry(10, 10, 1280, 720);
    window.show();
    return application.exec();
}
