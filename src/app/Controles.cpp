/*
 * Builds the window's standard controls. Each builder creates the control with its parent, so Qt's
 * parent deletes it. It then names the control and places it through Posiciona, and applies the
 * few settings its kind needs.
 */
#include "app/Controles.h"

#include "app/BotaoImagem.h"
#include "app/Fontes.h"

#include <QCheckBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace Controles {

QLabel* CriaLabel(QWidget* pPai, const char* pNome, const QString& pCaption, int pLeft, int pTop)
{
    auto* xLabel = new QLabel(pCaption, pPai);
    xLabel->setObjectName(QString::fromLatin1(pNome));
    // Plain text, so a caption is shown literally and never read as rich text.
    xLabel->setTextFormat(Qt::PlainText);
    xLabel->move(pLeft, pTop);
    // Sizing after the move keeps the top-left corner at (pLeft, pTop) and fits width and height
    // to the caption.
    xLabel->adjustSize();
    return xLabel;
}

QLineEdit* CriaEdit(QWidget* pPai, const char* pNome, QRect pRet, int pMaxLength)
{
    auto* xEdit = Posiciona(new QLineEdit(pPai), pNome, pRet);
    xEdit->setMaxLength(pMaxLength);
    return xEdit;
}

QCheckBox* CriaCheck(QWidget* pPai, const char* pNome, const QString& pCaption, QRect pRet)
{
    return Posiciona(new QCheckBox(pCaption, pPai), pNome, pRet);
}

TBotaoImagem* CriaBotao(QWidget* pPai, const char* pNome, const QString& pCaption, const QPixmap& pImagem,
                        QRect pRet)
{
    auto* xBotao = Posiciona(new TBotaoImagem(pCaption, pImagem, pPai), pNome, pRet);
    xBotao->setFont(Fontes::Botoes());
    return xBotao;
}

QToolButton* CriaBotaoImagem(QWidget* pPai, const char* pNome, const QPixmap& pImagem, QRect pRet)
{
    auto* xBotao = Posiciona(new QToolButton(pPai), pNome, pRet);
    xBotao->setIcon(QIcon(pImagem));
    // The logical size, not the pixel size, so a high-density pixmap is drawn at its intended size
    // rather than enlarged.
    xBotao->setIconSize(pImagem.deviceIndependentSize().toSize());
    xBotao->setFocusPolicy(Qt::NoFocus);
    return xBotao;
}

} // namespace Controles
