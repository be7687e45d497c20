#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTest>
#include <source_location>
#include <stdexcept>

// A control of the window found by its name (objectName) and type, as the focus finds it: the tests
// reach the window's controls, pages and components only this way. A control that is missing, or of
// another type, fails the running test where it was asked for, with its name, and ends the test (an
// exception: the caller never gets a null pointer).
template <class TControle>
TControle* Controle(const QObject& pRaiz, const QString& pNome,
                    const std::source_location pOnde = std::source_location::current())
{
    if (auto* xControle = pRaiz.findChild<TControle*>(pNome))
        return xControle;
    const QObject* xOutro = pRaiz.findChild<QObject*>(pNome);
    const QByteArray xMensagem =
        QByteArray("no control '") + pNome.toUtf8() + "' of type " + TControle::staticMetaObject.className() +
        " under '" + pRaiz.objectName().toUtf8() + "'" +
        (xOutro ? QByteArray(" (one of type ") + xOutro->metaObject()->className() + ")" : QByteArray());
    QTest::qFail(xMensagem.constData(), pOnde.file_name(), static_cast<int>(pOnde.line()));
    throw std::logic_error(xMensagem.toStdString());
}
