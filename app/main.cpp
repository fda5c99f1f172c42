#include <QApplication>
#include <QLabel>
#include <clocale>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QLabel l(QStringLiteral("zelvo"));
    l.show();
    return app.exec();
}
