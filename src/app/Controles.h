#pragma once

#include "app/Aplicacao.h"

#include <QRect>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPixmap;
class QToolButton;
class QWidget;
class TBotaoImagem;

// The window's controls as its pages place them: each named (its objectName, by which the focus moves
// and the tests find it) and at a fixed place in its parent; and their handlers, connected so that a
// failure reaches the application's error report.
namespace Controles {

template <class TControle> TControle* Posiciona(TControle* pControle, const char* pNome, QRect pRet)
{
    pControle->setObjectName(QString::fromLatin1(pNome));
    pControle->setGeometry(pRet);
    return pControle;
}

// A plain-text label sized to its caption.
QLabel* CriaLabel(QWidget* pPai, const char* pNome, const QString& pCaption, int pLeft, int pTop);
QLineEdit* CriaEdit(QWidget* pPai, const char* pNome, QRect pRet, int pMaxLength = 32767);
QCheckBox* CriaCheck(QWidget* pPai, const char* pNome, const QString& pCaption, QRect pRet);
// A caption over a picture, in the buttons' font.
TBotaoImagem* CriaBotao(QWidget* pPai, const char* pNome, const QString& pCaption, const QPixmap& pImagem,
                        QRect pRet);
// A picture alone, never taking the focus.
QToolButton* CriaBotaoImagem(QWidget* pPai, const char* pNome, const QPixmap& pImagem, QRect pRet);

// pHandler of pDono as a slot for a control's signal: it runs through the application's error report.
template <class TDono> auto Protegido(TDono* pDono, void (TDono::*pHandler)())
{
    return [pDono, pHandler] { TAplicacao::ExecutaProtegido([pDono, pHandler] { (pDono->*pHandler)(); }); };
}

} // namespace Controles
