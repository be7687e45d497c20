/*
 * Shows each warning of a list in turn, choosing the message kind by its type and passing the
 * window's control named by its focus name, if any.
 */
#include "app/Avisos.h"

#include "app/MessageUtil.h"

#include <QWidget>

void MostraAvisos(QWidget& pJanela, const TAvisos& pAvisos)
{
    for (const TAviso& xAviso : pAvisos) {
        // An empty focus name means no control; findChild searches every descendant of pJanela and
        // gives null when no control has that objectName.
        QWidget* xFoco = xAviso.Foco.isEmpty() ? nullptr : pJanela.findChild<QWidget*>(xAviso.Foco);
        switch (xAviso.Tipo) {
        case TTipoAviso::Alerta:
            TMessageUtil::Alerta(xAviso.Texto, xFoco);
            break;
        case TTipoAviso::Erro:
            TMessageUtil::Erro(xAviso.Texto, xFoco);
            break;
        case TTipoAviso::Informacao:
            TMessageUtil::Informacao(xAviso.Texto, xFoco);
            break;
        }
    }
}
