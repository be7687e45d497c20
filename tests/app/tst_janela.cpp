/*
 * Checks the main window as a whole: each named control's class, page, place and caption; the
 * window's size, placement and pages; the Tab and Enter order; key combinations; the Esc and close
 * questions; the information dialog; the enabling and clearing of fields; and the test for filled
 * fields. Each test builds a fresh TJanelaTeste. Its scripted presenter records every dialog in
 * Dialogos and answers from the queued Respostas, and its Terminos counter counts how often the
 * program was told to end. Controls are reached by object name through Controle or findChild, so
 * renaming a control on the form breaks these tests.
 */
#include "JanelaTeste.h"
#include "TesteApp.h"
#include "app/MaskEdit.h"
#include "app/StatusBar.h"
#include "util/GlobalVar.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>

namespace {

QString TextoDe(const QWidget* pControle)
{
    // Returns the caption for the three kinds of control that have one, tried in this order:
    // label, button, group box. Any other widget, such as a line edit, table or progress bar,
    // yields an empty string, and the data rows expect exactly that for them.
    if (auto* xLabel = qobject_cast<const QLabel*>(pControle))
        return xLabel->text();
    if (auto* xBotao = qobject_cast<const QAbstractButton*>(pControle))
        return xBotao->text();
    if (auto* xGrupo = qobject_cast<const QGroupBox*>(pControle))
        return xGrupo->title();
    return {};
}

// These are the controls that EnableDisableCampos is expected to turn off and on.
// enableDisableCampos checks the list in both directions, so a control the window starts toggling
// must be added here, or the disabled pass will not look at it.
const QStringList CONTROLES_HABILITAVEIS = {
    "chkTodasFiliais", "dbgFiliais",  "edtNfInicial", "edtNfFinal", "mskDataIni", "mskDataFim",
    "edtSerieIni",     "edtSerieFim", "chkNFE",       "chkNFCE",    "chkNFSE",    "chkProducao",
    "chkHomologacao",  "btnConfig",   "btnDownload",  "btnLimpar",  "btnSair",    "btnInfo"};

} // namespace

class TesteJanela : public QObject
{
    Q_OBJECT
private slots:
    // The row tag is also the object name that the test looks up. L builds a rectangle of width
    // -1, which means only the top-left corner is compared. A null QRect skips every position
    // check and leaves only the class, page and caption.
    void controlesPorNome_data()
    {
        QTest::addColumn<QString>("pagina");
        QTest::addColumn<QString>("classe");
        QTest::addColumn<QRect>("posicao"); // width -1: a label placed by its top-left corner
        QTest::addColumn<QString>("texto");
        const auto L = [](int x, int y) { return QRect(x, y, -1, -1); };
        const QString P = QStringLiteral("tsPrincipal");
        const QString C = QStringLiteral("tsConfig");
        QTest::newRow("lblFilial") << P << "QLabel" << L(5, 6) << "Filiais";
        QTest::newRow("chkTodasFiliais") << P << "QCheckBox" << QRect(263, 2, 49, 17) << "Todas";
        QTest::newRow("dbgFiliais") << P << "QTableView" << QRect(5, 25, 307, 157) << "";
        QTest::newRow("lblPeriodo") << P << "QLabel" << L(337, 28) << "Período";
        QTest::newRow("mskDataIni") << P << "QLineEdit" << QRect(375, 25, 70, 21) << "";
        QTest::newRow("lbla2") << P << "QLabel" << L(451, 28) << "a";
        QTest::newRow("mskDataFim") << P << "QLineEdit" << QRect(463, 25, 70, 21) << "";
        QTest::newRow("lblNumeroNF") << P << "QLabel" << L(320, 55) << "Número NF";
        QTest::newRow("edtNfInicial") << P << "QLineEdit" << QRect(375, 52, 70, 21) << "";
        QTest::newRow("lbla") << P << "QLabel" << L(451, 55) << "a";
        QTest::newRow("edtNfFinal") << P << "QLineEdit" << QRect(463, 52, 70, 21) << "";
        QTest::newRow("lblSerie") << P << "QLabel" << L(349, 82) << "Série";
        QTest::newRow("edtSerieIni") << P << "QLineEdit" << QRect(375, 79, 25, 21) << "";
        QTest::newRow("lbla1") << P << "QLabel" << L(408, 83) << "a";
        QTest::newRow("edtSerieFim") << P << "QLineEdit" << QRect(420, 79, 25, 21) << "";
        QTest::newRow("grpTipoNota") << P << "QGroupBox" << QRect(329, 102, 204, 40) << "Tipo NF";
        QTest::newRow("chkNFE") << P << "QCheckBox" << QRect() << "NF-e";
        QTest::newRow("chkNFCE") << P << "QCheckBox" << QRect() << "NFC-e";
        QTest::newRow("chkNFSE") << P << "QCheckBox" << QRect() << "NFS-e";
        QTest::newRow("grpTipoAmbiente") << P << "QGroupBox" << QRect(329, 143, 204, 40) << "Tipo Ambiente";
        QTest::newRow("chkProducao") << P << "QCheckBox" << QRect() << "Produção";
        QTest::newRow("chkHomologacao") << P << "QCheckBox" << QRect() << "Homologação";
        QTest::newRow("btnInfo") << P << "QToolButton" << QRect(5, 188, 28, 29) << "";
        QTest::newRow("btnConfig") << P << "QToolButton" << QRect(5, 218, 28, 29) << "";
        QTest::newRow("lblInfoESC") << P << "QLabel" << L(39, 234) << "Tecla <ESC> interrompe o download";
        QTest::newRow("btnDownload") << P << "QPushButton" << QRect(269, 197, 88, 50) << "&Download";
        QTest::newRow("btnLimpar") << P << "QPushButton" << QRect(357, 197, 88, 50) << "&Limpar";
        QTest::newRow("btnSair") << P << "QPushButton" << QRect(445, 197, 88, 50) << "&Sair";
        QTest::newRow("ProgressBar") << P << "QProgressBar" << QRect(1, 249, 537, 25) << "";
        QTest::newRow("StatusBar") << P << "QStatusBar" << QRect() << "";
        QTest::newRow("lbl1") << C << "QLabel" << L(16, 16) << "Caminho do banco de dados";
        QTest::newRow("edtCaminhoBD") << C << "QLineEdit" << QRect(15, 35, 475, 21) << "";
        QTest::newRow("btnBuscarBD") << C << "QPushButton" << QRect(496, 35, 29, 21) << " ...";
        QTest::newRow("lbl2") << C << "QLabel" << L(16, 72) << "Usuário";
        QTest::newRow("edtUsuarioBD") << C << "QLineEdit" << QRect(15, 91, 75, 21) << "";
        QTest::newRow("lbl3") << C << "QLabel" << L(112, 72) << "Senha";
        QTest::newRow("mskSenhaBD") << C << "QLineEdit" << QRect(111, 91, 74, 21) << "";
        QTest::newRow("btnTestaConexaoBD")
            << C << "QPushButton" << QRect(15, 223, 98, 50) << "&Testar Conexão";
        QTest::newRow("btnSalvar") << C << "QPushButton" << QRect(349, 223, 88, 50) << "&Salvar";
        // "&Cancelar" by design; the start-up check without a configuration file captions it "&Sair".
        QTest::newRow("btnCancelar") << C << "QPushButton" << QRect(437, 223, 88, 50) << "&Sair";
    }

    // Every control is found by its name, on its page, at its place, with its caption.
    void controlesPorNome()
    {
        QFETCH(QString, pagina);
        QFETCH(QString, classe);
        QFETCH(QRect, posicao);
        QFETCH(QString, texto);
        TJanelaTeste xTela;
        // The data tag doubles as the control's name, so each row's tag must be the object name
        // exactly.
        const QString xNome = QString::fromLatin1(QTest::currentDataTag());
        auto* xControle = xTela.Janela.findChild<QWidget*>(xNome);
        QVERIFY(xControle);
        // inherits() also accepts subclasses, so each row names a Qt base class even where the
        // form uses its own type. On failure the actual class name is printed.
        QVERIFY2(xControle->inherits(qPrintable(classe)), xControle->metaObject()->className());
        auto* xPagina = xTela.Janela.findChild<QWidget*>(pagina);
        // isAncestorOf confirms that the control sits on the expected page of the stacked widget,
        // not just anywhere in the window.
        QVERIFY(xPagina && xPagina->isAncestorOf(xControle));
        QCOMPARE(TextoDe(xControle), texto);
        if (posicao.isNull())
            return;
        // For a label row only pos() is compared, so the label's size, which follows its text and
        // font, is not pinned.
        if (posicao.width() < 0)
            QCOMPARE(xControle->pos(), posicao.topLeft());
        else
            QCOMPARE(xControle->geometry(), posicao);
        // Every place lies inside the window's client area.
        Controle<QStackedWidget>(xTela.Janela, "pgcPrincipal")->setCurrentWidget(xPagina);
        // The page is made current before mapping, so the rectangle is measured on the page as it
        // is shown. The control's origin is mapped into window coordinates and paired with its own
        // size.
        const QRect xNaJanela(xControle->mapTo(&xTela.Janela, QPoint(0, 0)), xControle->size());
        QVERIFY2(xTela.Janela.rect().contains(xNaJanela), qPrintable(QDebug::toString(xNaJanela)));
    }

    void janela()
    {
        TJanelaTeste xTela;
        TfrmPrincipal& w = xTela.Janela;
        // The title must end with the same string as MVersaoSoftware, so both literals change
        // together.
        QCOMPARE(MVersaoSoftware, QStringLiteral("v.26.09ed0"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Download de XMLs WS Velmar - v.26.09ed0"));
        QCOMPARE(w.size(), QSize(543, 305));
        // The runs at a display's scale: the window is drawn at it, in the same layout units.
        if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
            QCOMPARE(w.devicePixelRatio(), qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
        // Equal minimum and maximum sizes keep the window at a fixed size, which together with the
        // missing maximize button means it cannot be resized.
        QCOMPARE(w.minimumSize(), w.maximumSize());
        QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(w.windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(!w.windowIcon().isNull());
        // Accepts an 11-pixel font of any family, or a 10-pixel font whose family is not Tahoma.
        QVERIFY(w.font().pixelSize() == 11 || (w.font().pixelSize() == 10 && w.font().family() != u"Tahoma"));
        QVERIFY(Controle<TBotaoImagem>(w, "btnDownload")->font().bold());
        QVERIFY(Controle<TBotaoImagem>(w, "btnCancelar")->font().bold());

        // Placed in the middle of the screen's free area, frame and title bar included.
        if (const QScreen* xTela = QGuiApplication::primaryScreen()) {
            const QPoint xDiferenca = w.frameGeometry().center() - xTela->availableGeometry().center();
            QVERIFY2(qAbs(xDiferenca.x()) <= 1 && qAbs(xDiferenca.y()) <= 1,
                     qPrintable(QDebug::toString(w.frameGeometry()) +
                                QDebug::toString(xTela->availableGeometry())));
        }

        // Two pages, no tabs to see, the main page active; the pages fill the client area.
        QCOMPARE(Controle<QStackedWidget>(w, "pgcPrincipal")->count(), 2);
        // The stacked widget starts 2 pixels left of and 22 above the client area and is larger
        // than it. The main page then maps to (2, 2) in the window, at 541 by 299.
        QCOMPARE(Controle<QStackedWidget>(w, "pgcPrincipal")->geometry(), QRect(-2, -22, 549, 327));
        QCOMPARE(Controle<QStackedWidget>(w, "pgcPrincipal")->currentWidget(),
                 Controle<QWidget>(w, "tsPrincipal"));
        QCOMPARE(QRect(Controle<QWidget>(w, "tsPrincipal")->mapTo(&w, QPoint(0, 0)),
                       Controle<QWidget>(w, "tsPrincipal")->size()),
                 QRect(2, 2, 541, 299));
        // Every QTabBar in the window is checked on both pages, so no tab strip shows whichever
        // page is current.
        for (const QTabBar* xAbas : w.findChildren<QTabBar*>())
            QVERIFY(!xAbas->isVisible());
        Controle<QStackedWidget>(w, "pgcPrincipal")->setCurrentWidget(Controle<QWidget>(w, "tsConfig"));
        for (const QTabBar* xAbas : w.findChildren<QTabBar*>())
            QVERIFY(!xAbas->isVisible());
        QVERIFY(!Controle<TStatusBar>(w, "StatusBar")->isVisible()); // it belongs to the main page
        Controle<QStackedWidget>(w, "pgcPrincipal")->setCurrentWidget(Controle<QWidget>(w, "tsPrincipal"));

        // Status bar: two panels of 220 and 300 pixels at the bottom; the gauge starts at 0 and shows it.
        QVERIFY(Controle<TStatusBar>(w, "StatusBar")->isVisible());
        // The status bar takes the bottom 18 pixels of the 299-pixel page: 281 + 18 = 299.
        QCOMPARE(Controle<TStatusBar>(w, "StatusBar")->geometry(), QRect(0, 281, 541, 18));
        QCOMPARE(Controle<TStatusBar>(w, "StatusBar")->QuantidadePaineis(), 2);
        QCOMPARE(Controle<TStatusBar>(w, "StatusBar")->Painel(0)->width(), 220);
        QCOMPARE(Controle<TStatusBar>(w, "StatusBar")->Painel(1)->width(), 300);
        QCOMPARE(Controle<QProgressBar>(w, "ProgressBar")->value(), 0);
        // The text of the progress bar shows the percentage even at 0.
        QCOMPARE(Controle<QProgressBar>(w, "ProgressBar")->text(), QStringLiteral("0%"));
        QVERIFY(Controle<QProgressBar>(w, "ProgressBar")->isTextVisible());

        // State and components.
        QCOMPARE(w.vKey, quint16(0));
        const TEstadoDownload& xEstado = w.VisaoDownload().EstadoDownload();
        // The download state starts idle: neither processing nor asked to interrupt, and with its
        // folder and current strings empty.
        QVERIFY(!xEstado.vProcessando && !xEstado.vInterromper);
        QVERIFY(xEstado.vCaminhoPasta.isEmpty() && xEstado.vCurrentCnpj.isEmpty() &&
                xEstado.vCurrentNFe.isEmpty() && xEstado.vCurrentTipoAmbiente.isEmpty());
        QVERIFY(w.findChild<TClientDataSetFiliais*>("cdsFiliais"));
        QVERIFY(w.findChild<QObject*>("ImageList"));
        // The branch data set exists but is closed until rows are loaded.
        QVERIFY(!Controle<TClientDataSetFiliais>(w, "cdsFiliais")->Active());
        QCOMPARE(Controle<TMaskEdit>(w, "mskDataIni")->EditMask(), QStringLiteral("!99/99/9999;1;_"));
        // Note numbers accept up to 8 characters, and series up to 2.
        QCOMPARE(Controle<QLineEdit>(w, "edtNfInicial")->maxLength(), 8);
        QCOMPARE(Controle<QLineEdit>(w, "edtSerieFim")->maxLength(), 2);
        QCOMPARE(Controle<QLineEdit>(w, "mskSenhaBD")->echoMode(), QLineEdit::Password);
        // Both tool buttons have NoFocus, which keeps them out of the Tab order that
        // ordemTabulacao checks.
        QCOMPARE(Controle<QToolButton>(w, "btnInfo")->focusPolicy(), Qt::NoFocus);
        QCOMPARE(Controle<QToolButton>(w, "btnConfig")->focusPolicy(), Qt::NoFocus);
    }

    // Nothing is clipped or overlaps with the font in use.
    void captionsCabem()
    {
        TJanelaTeste xTela;
        TfrmPrincipal& w = xTela.Janela;
        // Each label must end left of the field beside it. Since right() is inclusive, a strict <
        // means the label's last pixel column comes before the field's first.
        const QList<QPair<QWidget*, QWidget*>> xPares = {
            {Controle<QLabel>(w, "lblPeriodo"), Controle<TMaskEdit>(w, "mskDataIni")},
            {Controle<QLabel>(w, "lbla2"), Controle<TMaskEdit>(w, "mskDataFim")},
            {Controle<QLabel>(w, "lblNumeroNF"), Controle<QLineEdit>(w, "edtNfInicial")},
            {Controle<QLabel>(w, "lbla"), Controle<QLineEdit>(w, "edtNfFinal")},
            {Controle<QLabel>(w, "lblSerie"), Controle<QLineEdit>(w, "edtSerieIni")},
            {Controle<QLabel>(w, "lbla1"), Controle<QLineEdit>(w, "edtSerieFim")},
            {Controle<QLabel>(w, "lblInfoESC"), Controle<TBotaoImagem>(w, "btnDownload")}};
        for (const auto& [xRotulo, xCampo] : xPares)
            QVERIFY2(xRotulo->geometry().right() < xCampo->x(), qPrintable(xRotulo->objectName()));
        for (QCheckBox* xBox : w.findChildren<QCheckBox*>()) {
            // A check box needs its indicator width, the gap after it, and the advance of its
            // text. For example, 13 + 4 + 30 = 47 fits in a box 49 pixels wide, while a larger
            // font makes the sum exceed the width.
            const int xNecessario =
                xBox->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, xBox) +
                xBox->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, xBox) +
                xBox->fontMetrics().horizontalAdvance(xBox->text());
            QVERIFY2(xNecessario <= xBox->width(), qPrintable(xBox->objectName()));
        }
        for (QPushButton* xBotao : w.findChildren<QPushButton*>()) {
            // The & mnemonic marker is not drawn, so it is removed before measuring. Six pixels of
            // the width are kept free of text.
            const QString xTexto = QString(xBotao->text()).remove(u'&');
            QVERIFY2(xBotao->fontMetrics().horizontalAdvance(xTexto) <= xBotao->width() - 6,
                     qPrintable(xBotao->objectName()));
        }
        // The "Filiais" label must end before the "Todas" box that shares its row starts.
        QVERIFY(Controle<QLabel>(w, "lblFilial")->geometry().right() <
                Controle<QCheckBox>(w, "chkTodasFiliais")->x());
    }

    void ordemTabulacao()
    {
        TJanelaTeste xTela;
        Controle<QTableView>(xTela.Janela, "dbgFiliais")->setFocus();
        // Each Tab is sent to whichever widget has focus at that moment, so the list records the
        // order of the window's focus chain.
        QStringList xVisitados = {xTela.Foco()->objectName()};
        // Sixteen Tabs from the grid must visit the 15 other controls in order and then wrap back
        // to the grid. btnInfo and btnConfig never appear, because they take no focus.
        for (int i = 0; i < 16; ++i) {
            QTest::keyClick(xTela.Foco(), Qt::Key_Tab);
            xVisitados << xTela.Foco()->objectName();
        }
        QCOMPARE(xVisitados, QStringList({"dbgFiliais", "mskDataIni", "mskDataFim", "edtNfInicial",
                                          "edtNfFinal", "edtSerieIni", "edtSerieFim", "chkNFE", "chkNFCE",
                                          "chkNFSE", "chkProducao", "chkHomologacao", "btnDownload",
                                          "btnLimpar", "btnSair", "chkTodasFiliais", "dbgFiliais"}));
    }

    void ordemTabulacaoConfig()
    {
        TJanelaTeste xTela;
        Controle<QStackedWidget>(xTela.Janela, "pgcPrincipal")
            ->setCurrentWidget(Controle<QWidget>(xTela.Janela, "tsConfig"));
        Controle<QLineEdit>(xTela.Janela, "edtCaminhoBD")->setFocus();
        QStringList xVisitados = {xTela.Foco()->objectName()};
        // On the settings page, seven Tabs from the path field pass through the six other controls
        // and return to the path field.
        for (int i = 0; i < 7; ++i) {
            QTest::keyClick(xTela.Foco(), Qt::Key_Tab);
            xVisitados << xTela.Foco()->objectName();
        }
        QCOMPARE(xVisitados, QStringList({"edtCaminhoBD", "btnBuscarBD", "edtUsuarioBD", "mskSenhaBD",
                                          "btnTestaConexaoBD", "btnSalvar", "btnCancelar", "edtCaminhoBD"}));
    }

    // Enter moves on like Tab (Shift too); a focused push button takes Enter itself.
    void enterMoveFoco()
    {
        THojeFixo xHoje;
        TJanelaTeste xTela;
        TfrmPrincipal& w = xTela.Janela;
        Controle<QLineEdit>(w, "edtNfFinal")->setFocus();
        QTest::keyClick(Controle<QLineEdit>(w, "edtNfFinal"), Qt::Key_Return);
        QCOMPARE(xTela.Foco(), Controle<QLineEdit>(w, "edtSerieIni"));
        QCOMPARE(Controle<QLineEdit>(w, "edtNfFinal")->text(),
                 QStringLiteral("99999999")); // its exit saw Enter
        // The keypad Enter, with Shift held, must still move forward to the next field.
        QTest::keyClick(Controle<QLineEdit>(w, "edtSerieIni"), Qt::Key_Enter,
                        Qt::ShiftModifier | Qt::KeypadModifier);
        QCOMPARE(xTela.Foco(), Controle<QLineEdit>(w, "edtSerieFim"));
        Controle<QCheckBox>(w, "chkNFSE")->setFocus();
        QTest::keyClick(Controle<QCheckBox>(w, "chkNFSE"), Qt::Key_Return);
        QCOMPARE(xTela.Foco(), Controle<QCheckBox>(w, "chkProducao"));
        // Return on a check box moves the focus without toggling the box.
        QVERIFY(!Controle<QCheckBox>(w, "chkNFSE")->isChecked());

        // vKey is reset so that the check after the button press shows whether Return reached the
        // window's handler.
        w.vKey = 0;
        Controle<TBotaoImagem>(w, "btnLimpar")->setFocus();
        QTest::keyClick(Controle<TBotaoImagem>(w, "btnLimpar"), Qt::Key_Return);
        QCOMPARE(Controle<QLineEdit>(w, "edtNfFinal")->text(), QString()); // Limpar pressed
        QCOMPARE(w.vKey, quint16(0)); // the window's handler did not see the key
    }

    void ctrlTabECtrlDelete()
    {
        TJanelaTeste xTela;
        TfrmPrincipal& w = xTela.Janela;
        xTela.CarregaFiliais(3);
        QTest::keyClick(Controle<QTableView>(w, "dbgFiliais"), Qt::Key_Tab, Qt::ControlModifier);
        // Ctrl+Tab reaches the window's handler, which records 9 in vKey, but it neither moves the
        // focus nor changes the page.
        QCOMPARE(w.vKey, quint16(9));
        QCOMPARE(xTela.Foco(), Controle<QTableView>(w, "dbgFiliais"));
        QCOMPARE(Controle<QStackedWidget>(w, "pgcPrincipal")->currentWidget(),
                 Controle<QWidget>(w, "tsPrincipal"));
        QTest::keyClick(Controle<QTableView>(w, "dbgFiliais"), Qt::Key_Delete, Qt::ControlModifier);
        // All three rows remain, so Ctrl+Delete does not remove the current record.
        QCOMPARE(Controle<TClientDataSetFiliais>(w, "cdsFiliais")->RecordCount(), 3);

        Controle<QLineEdit>(w, "edtNfInicial")->setFocus();
        Controle<QLineEdit>(w, "edtNfInicial")->setText(QStringLiteral("123"));
        // The cursor sits before the first digit, so a Delete that reaches the field removes the
        // "1". That is what the plain Delete below shows, while Ctrl+Delete leaves "123".
        Controle<QLineEdit>(w, "edtNfInicial")->setCursorPosition(0);
        QTest::keyClick(Controle<QLineEdit>(w, "edtNfInicial"), Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(Controle<QLineEdit>(w, "edtNfInicial")->text(), QStringLiteral("123"));
        QCOMPARE(w.vKey, quint16(46));
        QTest::keyClick(Controle<QLineEdit>(w, "edtNfInicial"), Qt::Key_Delete);
        QCOMPARE(Controle<QLineEdit>(w, "edtNfInicial")->text(), QStringLiteral("23"));
        // Ctrl+Shift+Delete is not Ctrl alone: it reaches the field, which deletes to the end of the line.
        QTest::keyClick(Controle<QLineEdit>(w, "edtNfInicial"), Qt::Key_Delete,
                        Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(w.vKey, quint16(46));
        // None of these combinations shows a dialog.
        QVERIFY(xTela.Apresentador.Dialogos.isEmpty());
    }

    // Esc with nothing filled asks to leave; "&Não" leaves everything as it was, "&Sim" ends the program.
    void escSemCamposPerguntaSair()
    {
        TJanelaTeste xTela;
        TfrmPrincipal& w = xTela.Janela;
        xTela.CarregaFiliais(2);
        // Respostas queues the presenter's answers in order, one for each dialog it shows.
        xTela.Apresentador.Respostas = {TApresentadorRoteirizado::NAO};
        QTest::keyClick(Controle<QTableView>(w, "dbgFiliais"), Qt::Key_Escape);
        QCOMPARE(xTela.Apresentador.Textos(), QStringList{"Deseja realmente sair?"});
        // The dialog is shown with 0 as its default button index.
        QCOMPARE(xTela.Apresentador.Dialogos[0].BotaoPadrao, 0);
        QCOMPARE(xTela.Terminos, 0);
        QVERIFY(w.isVisible());
        // Answering No keeps the ticks from the load. CarregaFiliais(2) leaves "SN", just as three
        // rows give "SNN".
        QCOMPARE(xTela.Marcas(), QStringLiteral("SN"));

        xTela.Apresentador.Respostas = {TApresentadorRoteirizado::SIM};
        // Holding Shift does not stop Esc from asking, and a Yes requests the end of the program
        // once.
        QTest::keyClick(Controle<QTableView>(w, "dbgFiliais"), Qt::Key_Escape, Qt::ShiftModifier);
        QCOMPARE(xTela.Terminos, 1);
        QVERIFY(w.isVisible()); // the close itself is refused; the message loop ends the program
    }

    // Esc with only a series filled clears the page without a question and ticks the first branch again.
    void escComCamposLimpa()
    {
        TJanelaTeste xTela;
        TfrmPrincipal& w = xTela.Janela;
        xTela.DefineMarcas(QStringLiteral("NSS"));
        Controle<QLineEdit>(w, "edtSerieFim")->setText(QStringLiteral("5"));
        Controle<QLineEdit>(w, "edtSerieFim")->setFocus();
        // Esc still clears the page while Ctrl is held.
        QTest::keyClick(Controle<QLineEdit>(w, "edtSerieFim"), Qt::Key_Escape, Qt::ControlModifier);
        QVERIFY(xTela.Apresentador.Dialogos.isEmpty());
        QCOMPARE(Controle<QLineEdit>(w, "edtSerieFim")->text(), QString());
        // Clearing keeps a tick on the first row only, so "NSS" becomes "SNN".
        QCOMPARE(xTela.Marcas(), QStringLiteral("SNN"));
        QCOMPARE(xTela.Foco(), Controle<QTableView>(w, "dbgFiliais"));
        QCOMPARE(w.vKey, quint16(0)); // reset by the series field's exit
    }

    // During a run Esc asks to interrupt; the answer always replaces the earlier one.
    void escDuranteDownload()
    {
        TJanelaTeste xTela;
        TfrmPrincipal& w = xTela.Janela;
        Controle<QLineEdit>(w, "edtNfInicial")->setText(QStringLiteral("1"));
        // Disabling the fields and setting vProcessando by hand puts the window in the running
        // state without starting a download.
        w.EnableDisableCampos(false);
        w.VisaoDownload().EstadoDownload().vProcessando = true;
        // The two Esc presses get Yes and then No. The first sets vInterromper, and the second
        // sets it back to false.
        xTela.Apresentador.Respostas = {TApresentadorRoteirizado::SIM, TApresentadorRoteirizado::NAO};
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(w.VisaoDownload().EstadoDownload().vInterromper);
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.VisaoDownload().EstadoDownload().vInterromper);
        QCOMPARE(xTela.Apresentador.Textos(), QStringList(2, "Deseja realmente interromper o download?"));
        QCOMPARE(xTela.Apresentador.Dialogos[0].BotaoPadrao, 0);
        QCOMPARE(Controle<QLineEdit>(w, "edtNfInicial")->text(), QStringLiteral("1")); // nothing cleared
        QCOMPARE(xTela.Terminos, 0);
    }

    // On the settings page Esc returns to the main page only with a working configuration.
    void escNaConfiguracao()
    {
        TJanelaTeste xTela;
        TfrmPrincipal& w = xTela.Janela;
        Controle<QStackedWidget>(w, "pgcPrincipal")->setCurrentWidget(Controle<QWidget>(w, "tsConfig"));
        Controle<QLineEdit>(w, "edtCaminhoBD")->setFocus();
        QTest::keyClick(Controle<QLineEdit>(w, "edtCaminhoBD"), Qt::Key_Escape);
        QCOMPARE(Controle<QStackedWidget>(w, "pgcPrincipal")->currentWidget(),
                 Controle<QWidget>(w, "tsConfig")); // no configuration yet
        // Besides staying on the settings page, Esc shows no message and requests no end.
        QVERIFY(xTela.Apresentador.Dialogos.isEmpty());
        QCOMPARE(xTela.Terminos, 0);
    }

    // Each row gives whether a download is running, the queued answers, the questions expected in
    // order, the final vInterromper, and the number of program ends. While a download is running,
    // No to the first question stops there. Yes sets vInterromper and then asks about leaving, so
    // "rodando, sim e nao" asks both questions and ends nothing.
    void fechar_data()
    {
        QTest::addColumn<bool>("processando");
        QTest::addColumn<QList<int>>("respostas");
        QTest::addColumn<QStringList>("perguntas");
        QTest::addColumn<bool>("interromper");
        QTest::addColumn<int>("terminos");
        const int S = TApresentadorRoteirizado::SIM;
        const int N = TApresentadorRoteirizado::NAO;
        const QString xSair = QStringLiteral("Deseja realmente sair?");
        const QString xAndamento = QStringLiteral("Download em andamento... Deseja realmente interrompe-lo?");
        QTest::newRow("parado, nao") << false << QList<int>{N} << QStringList{xSair} << false << 0;
        QTest::newRow("parado, sim") << false << QList<int>{S} << QStringList{xSair} << false << 1;
        QTest::newRow("rodando, nao") << true << QList<int>{N} << QStringList{xAndamento} << false << 0;
        QTest::newRow("rodando, sim e nao")
            << true << QList<int>{S, N} << QStringList{xAndamento, xSair} << true << 0;
        QTest::newRow("rodando, sim e sim")
            << true << QList<int>{S, S} << QStringList{xAndamento, xSair} << true << 1;
    }

    // Closing (title bar, Alt+F4, Sair) always asks and never closes the window itself.
    void fechar()
    {
        QFETCH(bool, processando);
        QFETCH(QList<int>, respostas);
        QFETCH(QStringList, perguntas);
        QFETCH(bool, interromper);
        QFETCH(int, terminos);
        TJanelaTeste xTela;
        TfrmPrincipal& w = xTela.Janela;
        if (processando) {
            w.EnableDisableCampos(false);
            w.VisaoDownload().EstadoDownload().vProcessando = true;
            // vInterromper starts as the opposite of the expected result, so each running row
            // proves the close writes the flag: No leaves it false and Yes leaves it true.
            w.VisaoDownload().EstadoDownload().vInterromper = !interromper;
        }
        xTela.Apresentador.Respostas = respostas;
        // close() returns false whatever the answer, because the window refuses the close itself.
        // Ending the program is counted in Terminos instead.
        QVERIFY(!w.close());
        QVERIFY(w.isVisible());
        QCOMPARE(xTela.Apresentador.Textos(), perguntas);
        QCOMPARE(w.VisaoDownload().EstadoDownload().vInterromper, interromper);
        QCOMPARE(xTela.Terminos, terminos);
    }

    void botaoSair()
    {
        // The Sair button asks the same question as Esc with nothing filled, and a Yes requests
        // one end of the program.
        TJanelaTeste xTela;
        xTela.Apresentador.Respostas = {TApresentadorRoteirizado::SIM};
        QTest::mouseClick(Controle<TBotaoImagem>(xTela.Janela, "btnSair"), Qt::LeftButton);
        QCOMPARE(xTela.Apresentador.Textos(), QStringList{"Deseja realmente sair?"});
        QCOMPARE(xTela.Terminos, 1);
    }

    void botaoInformacao()
    {
        // The information button shows one information dialog with an OK button. The focus stays
        // on the date field, since the tool button takes no focus.
        TJanelaTeste xTela;
        TfrmPrincipal& w = xTela.Janela;
        Controle<TMaskEdit>(w, "mskDataFim")->setFocus();
        QTest::mouseClick(Controle<QToolButton>(w, "btnInfo"), Qt::LeftButton);
        QCOMPARE(xTela.Apresentador.Dialogos.size(), 1);
        const TDialogoMensagem& xDialogo = xTela.Apresentador.Dialogos[0];
        QCOMPARE(xDialogo.Tipo, TTipoMensagem::Informacao);
        QCOMPARE(xDialogo.Titulo, QStringLiteral("Informação"));
        QCOMPARE(xDialogo.Botoes, QStringList{"OK"});
        // There are 16 carriage returns and 8 non-overlapping pairs, so every \r in the text is
        // part of a blank-line pair and no \n is used.
        QCOMPARE(xDialogo.Texto.count(u'\r'), 16);
        QCOMPARE(xDialogo.Texto.count(QStringLiteral("\r\r")), 8);
        QCOMPARE(xDialogo.Texto.count(u'\n'), 0);
        QVERIFY(xDialogo.Texto.startsWith(QStringLiteral(
            "Atenção: Esta ferramenta NÃO realiza a exportação de XMLs a partir do banco de dados que foi "
            "utilizado na conexão!\r\rEla realiza o download de XMLs diretamente do WebService/API de Notas "
            "da "
            "Velmar utilizando apenas os CNPJs das filiais selecionadas")));
        QVERIFY(xDialogo.Texto.contains(
            QStringLiteral("\r\r- Corvane Business > Cadastros > Parâmetros > NF-e > Reenviar NF-e Velmar\r\r"
                           "- Corvane Business > NFS-e > Parâmetros > Reenviar NFS-e Velmar\r\r")));
        QVERIFY(xDialogo.Texto.endsWith(
            QStringLiteral("- Strandel > Configurações > Aba NFC-e > Reenviar NFC-e Velmar\r\r")));
        QCOMPARE(xTela.Foco(), Controle<TMaskEdit>(w, "mskDataFim"));
    }

    void enableDisableCampos()
    {
        TJanelaTeste xTela;
        TfrmPrincipal& w = xTela.Janela;
        xTela.CarregaFiliais(1);
        // The grid and "Todas" are disabled by hand first, so the enable pass below must turn them
        // on itself.
        Controle<QCheckBox>(w, "chkTodasFiliais")->setEnabled(false);
        Controle<QTableView>(w, "dbgFiliais")->setEnabled(false);
        w.EnableDisableCampos(false);
        QStringList xAtivos;
        // Only names in the list are collected, so other children of the page, such as the grid's
        // inner widgets, are ignored.
        for (QWidget* xControle : Controle<QWidget>(w, "tsPrincipal")->findChildren<QWidget*>())
            if (xControle->isEnabled() && CONTROLES_HABILITAVEIS.contains(xControle->objectName()))
                xAtivos << xControle->objectName();
        QVERIFY2(xAtivos.isEmpty(), qPrintable(xAtivos.join(u' ')));
        // The labels, group boxes, gauges, stacked widget and settings-page controls must stay
        // enabled when the main fields are turned off.
        for (QWidget* xIntocado :
             QList<QWidget*>{Controle<QLabel>(w, "lblFilial"), Controle<QLabel>(w, "lblInfoESC"),
                             Controle<QGroupBox>(w, "grpTipoNota"), Controle<QGroupBox>(w, "grpTipoAmbiente"),
                             Controle<QProgressBar>(w, "ProgressBar"), Controle<TStatusBar>(w, "StatusBar"),
                             Controle<QStackedWidget>(w, "pgcPrincipal"),
                             Controle<QLineEdit>(w, "edtCaminhoBD"), Controle<TBotaoImagem>(w, "btnSalvar")})
            QVERIFY2(xIntocado->isEnabled(), qPrintable(xIntocado->objectName()));

        w.EnableDisableCampos(true);
        for (const QString& xNome : CONTROLES_HABILITAVEIS)
            QVERIFY2(w.findChild<QWidget*>(xNome)->isEnabled(), qPrintable(xNome));
    }

    void limpaCampos()
    {
        THojeFixo xHoje;
        TJanelaTeste xTela;
        TfrmPrincipal& w = xTela.Janela;
        xTela.DefineMarcas(QStringLiteral("SSS"));
        Controle<QCheckBox>(w, "chkTodasFiliais")->blockSignals(true);
        Controle<QCheckBox>(w, "chkTodasFiliais")->setChecked(true);
        Controle<QCheckBox>(w, "chkTodasFiliais")->blockSignals(false);
        Controle<TClientDataSetFiliais>(w, "cdsFiliais")->SetRecNo(3);
        Controle<TMaskEdit>(w, "mskDataIni")->SetText(QStringLiteral("01/05/2024"));
        // The end date is only partly typed, and clearing must still restore the blank mask.
        Controle<TMaskEdit>(w, "mskDataFim")->SetText(QStringLiteral("02/  /    "));
        for (QLineEdit* xEdit :
             {Controle<QLineEdit>(w, "edtNfInicial"), Controle<QLineEdit>(w, "edtNfFinal"),
              Controle<QLineEdit>(w, "edtSerieIni"), Controle<QLineEdit>(w, "edtSerieFim")})
            xEdit->setText(QStringLiteral("12"));
        for (QCheckBox* xBox : {Controle<QCheckBox>(w, "chkNFE"), Controle<QCheckBox>(w, "chkNFCE"),
                                Controle<QCheckBox>(w, "chkNFSE"), Controle<QCheckBox>(w, "chkProducao"),
                                Controle<QCheckBox>(w, "chkHomologacao")})
            xBox->setChecked(true);
        Controle<QProgressBar>(w, "ProgressBar")->setValue(40);
        Controle<TStatusBar>(w, "StatusBar")
            ->DefineTextoPainel(0, QStringLiteral("Processando NF_E(s) PRODUÇÃO"));
        Controle<TStatusBar>(w, "StatusBar")->DefineTextoPainel(1, QStringLiteral("Página 1"));
        Controle<QLineEdit>(w, "edtSerieFim")->setFocus();

        // A real click on Limpar must reset the ticks to the first row, turn "Todas" off, move the
        // cursor to row 1, blank both masks, empty the four fields, untick the five boxes, zero
        // the gauge, clear both panels and put the focus on the grid.
        QTest::mouseClick(Controle<TBotaoImagem>(w, "btnLimpar"), Qt::LeftButton);
        QCOMPARE(xTela.Marcas(), QStringLiteral("SNN"));
        QVERIFY(!Controle<QCheckBox>(w, "chkTodasFiliais")->isChecked());
        QCOMPARE(Controle<TClientDataSetFiliais>(w, "cdsFiliais")->RecNo(), 1);
        QCOMPARE(Controle<TMaskEdit>(w, "mskDataIni")->Text(), QStringLiteral("  /  /    "));
        QCOMPARE(Controle<TMaskEdit>(w, "mskDataFim")->Text(), QStringLiteral("  /  /    "));
        for (QLineEdit* xEdit :
             {Controle<QLineEdit>(w, "edtNfInicial"), Controle<QLineEdit>(w, "edtNfFinal"),
              Controle<QLineEdit>(w, "edtSerieIni"), Controle<QLineEdit>(w, "edtSerieFim")})
            QCOMPARE(xEdit->text(), QString());
        for (QCheckBox* xBox : {Controle<QCheckBox>(w, "chkNFE"), Controle<QCheckBox>(w, "chkNFCE"),
                                Controle<QCheckBox>(w, "chkNFSE"), Controle<QCheckBox>(w, "chkProducao"),
                                Controle<QCheckBox>(w, "chkHomologacao")})
            QVERIFY(!xBox->isChecked());
        QCOMPARE(Controle<QProgressBar>(w, "ProgressBar")->value(), 0);
        QCOMPARE(Controle<TStatusBar>(w, "StatusBar")->TextoPainel(0), QString());
        QCOMPARE(Controle<TStatusBar>(w, "StatusBar")->TextoPainel(1), QString());
        QCOMPARE(xTela.Foco(), Controle<QTableView>(w, "dbgFiliais"));
        // Right after clearing, nothing counts as filled, so a following Esc would ask to leave
        // rather than clear again.
        QVERIFY(!w.VerificaTemCamposPreenchidos());
        QVERIFY(xTela.Apresentador.Dialogos.isEmpty());
    }

    // A single branch ends ticked with "Todas"; a disabled grid sends the focus to the start date.
    void limpaCamposUmaFilial()
    {
        TJanelaTeste xTela;
        TfrmPrincipal& w = xTela.Janela;
        xTela.DefineMarcas(QStringLiteral("N"));
        Controle<QTableView>(w, "dbgFiliais")->setEnabled(false);
        Controle<QCheckBox>(w, "chkTodasFiliais")->setEnabled(false);
        w.LimpaCampos();
        // With a single row, ticking the first row ticks every row, so "Todas" ends checked too.
        QCOMPARE(xTela.Marcas(), QStringLiteral("S"));
        QVERIFY(Controle<QCheckBox>(w, "chkTodasFiliais")->isChecked());
        QCOMPARE(xTela.Foco(), Controle<TMaskEdit>(w, "mskDataIni"));
    }

    void limpaCamposSemTabela()
    {
        TJanelaTeste xTela;
        // LimpaCampos on a closed data set leaves it closed and shows no dialog.
        xTela.Janela.LimpaCampos();
        QVERIFY(!Controle<TClientDataSetFiliais>(xTela.Janela, "cdsFiliais")->Active());
        QVERIFY(xTela.Apresentador.Dialogos.isEmpty());
    }

    // Each row fills one control and gives the expected result of VerificaTemCamposPreenchidos. A
    // mask counts as filled once any digit is typed, a series of blanks does not count, each of
    // the five type and environment boxes counts, and "Todas" does not.
    void camposPreenchidos_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<bool>("esperado");
        QTest::newRow("nada") << ""
                              << "" << false;
        QTest::newRow("data inicial so dia") << "mskDataIni"
                                             << "01/  /    " << true;
        QTest::newRow("data final") << "mskDataFim"
                                    << "01/02/2024" << true;
        QTest::newRow("nf inicial") << "edtNfInicial"
                                    << "1" << true;
        QTest::newRow("nf final") << "edtNfFinal"
                                  << "9" << true;
        QTest::newRow("serie inicial") << "edtSerieIni"
                                       << "1" << true;
        QTest::newRow("serie final") << "edtSerieFim"
                                     << "2" << true;
        QTest::newRow("serie em branco") << "edtSerieFim"
                                         << "  " << false;
        for (const char* xBox : {"chkNFE", "chkNFCE", "chkNFSE", "chkProducao", "chkHomologacao"})
            QTest::newRow(xBox) << xBox << "S" << true;
        QTest::newRow("todas nao conta") << "chkTodasFiliais"
                                         << "S" << false;
    }

    void camposPreenchidos()
    {
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QFETCH(bool, esperado);
        TJanelaTeste xTela;
        TfrmPrincipal& w = xTela.Janela;
        xTela.DefineMarcas(QStringLiteral("SS"));
        // An empty name leaves xCampo null. qobject_cast of a null pointer gives null, so the
        // "nada" row changes nothing.
        QWidget* xCampo = campo.isEmpty() ? nullptr : w.findChild<QWidget*>(campo);
        // TMaskEdit is tried first, because it also passes the QLineEdit cast but is set through
        // SetText. For check boxes the value is ignored and the box is simply ticked.
        if (auto* xMask = qobject_cast<TMaskEdit*>(xCampo))
            xMask->SetText(valor);
        else if (auto* xEdit = qobject_cast<QLineEdit*>(xCampo))
            xEdit->setText(valor);
        else if (auto* xBox = qobject_cast<QCheckBox*>(xCampo))
            xBox->setChecked(true);
        QCOMPARE(w.VerificaTemCamposPreenchidos(), esperado);
    }
};

TARNWICK_APP_TEST_MAIN(TesteJanela)
#include "tst_janela.moc"
