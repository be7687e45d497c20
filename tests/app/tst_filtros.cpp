/*
 * Drives the main window's filter fields (two masked date edits, the NF number and series line
 * edits, and the type and environment checkboxes) through a test window whose scripted presenter
 * records every dialog instead of showing it. Each test function gets a fixed "today", created in
 * init and released in cleanup; the rows show it is 15/05/2024. Leaving a field with Enter checks
 * and corrects it, while Tab or a mouse click do not. ValidaCampos is also called directly to
 * check the order of its checks, the defaults it writes and the exception it raises. One test runs
 * against the real message boxes.
 */
#include "JanelaTeste.h"
#include "TesteApp.h"
#include "app/MaskEdit.h"
#include "util/Exception.h"

#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
#include <QStackedWidget>
#include <QTimer>

namespace {

// The text of an empty date field: the two slashes kept, with blanks in the other eight of the ten
// positions.
const QString VAZIA = QStringLiteral("  /  /    ");

// Types into a field as the user does (the field gets the focus first).
void Digita(QWidget* pCampo, const QString& pTexto)
{
    pCampo->setFocus();
    QTest::keyClicks(pCampo, pTexto);
}

} // namespace

class TesteFiltros : public QObject
{
    Q_OBJECT
private slots:
    // A fresh fixed clock for every test function and every data row. Rows treat 15/05/2024 as
    // today: "inicial hoje passa" accepts it, and "inicial amanha" refuses 16/05/2024.
    void init() { vHoje = std::make_unique<THojeFixo>(); }
    // Released after each test function or row, so no fixed date carries over into the next one.
    void cleanup() { vHoje.reset(); }

    // The date field reads ten characters, blanks where nothing was typed; "_" shows while editing.
    void mascaraDeData()
    {
        TJanelaTeste xTela;
        TMaskEdit* xData = Controle<TMaskEdit>(xTela.Janela, "mskDataIni");
        // Text() gives blanks for untyped positions, while displayText() shows the underscore
        // placeholders.
        QCOMPARE(xData->Text(), VAZIA);
        QCOMPARE(xData->displayText(), QStringLiteral("__/__/____"));
        // The letter is refused, so "0" and "1" fill the day and "5" takes the first month
        // position, giving "01/5 /    ".
        Digita(xData, QStringLiteral("01a5"));
        QCOMPARE(xData->Text(), QStringLiteral("01/5 /    "));
        // SetText keeps the blanks exactly as given; nothing is completed or normalised.
        xData->SetText(QStringLiteral(" 1/  /  24"));
        QCOMPARE(xData->Text(), QStringLiteral(" 1/  /  24"));
        // A null string resets the field to the empty mask, the same text that TextoVazio returns.
        xData->SetText(QString());
        QCOMPARE(xData->Text(), VAZIA);
        QCOMPARE(xData->TextoVazio(), VAZIA);
    }

    // Each row gives the field left with Enter, the two dates before and after (an empty "after"
    // means VAZIA), the expected warning (empty means none) and the widget that should end with
    // the focus.
    void saidaDaData_data()
    {
        QTest::addColumn<QString>("campo"); // the field left with Enter
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<QString>("final");
        QTest::addColumn<QString>("inicialDepois");
        QTest::addColumn<QString>("finalDepois");
        QTest::addColumn<QString>("alerta");
        QTest::addColumn<QString>("foco");
        // An empty start date is filled with today, and the focus moves on to the end date.
        QTest::newRow("inicial vazia vira hoje") << "mskDataIni"
                                                 << ""
                                                 << ""
                                                 << "15/05/2024"
                                                 << ""
                                                 << ""
                                                 << "mskDataFim";
        // A start date after today is refused: the field is emptied and keeps the focus.
        QTest::newRow("inicial amanha") << "mskDataIni"
                                        << "16/05/2024"
                                        << ""
                                        << ""
                                        << ""
                                        << "Data inicial não pode ser maior que data atual do sistema!"
                                        << "mskDataIni";
        QTest::newRow("inicial hoje passa") << "mskDataIni"
                                            << "15/05/2024"
                                            << ""
                                            << "15/05/2024"
                                            << ""
                                            << ""
                                            << "mskDataFim";
        // Filling an empty start date with today also clears the end date, here 20/04/2024.
        QTest::newRow("inicial vazia esvazia a final") << "mskDataIni"
                                                       << ""
                                                       << "20/04/2024"
                                                       << "15/05/2024"
                                                       << ""
                                                       << ""
                                                       << "mskDataFim";
        // Only the day typed: the month and year come from today, so "01/  /    " becomes
        // 01/05/2024.
        QTest::newRow("inicial so o dia") << "mskDataIni"
                                          << "01/  /    "
                                          << ""
                                          << "01/05/2024"
                                          << ""
                                          << ""
                                          << "mskDataFim";
        // Day 32 is refused and the start date emptied.
        QTest::newRow("inicial invalida") << "mskDataIni"
                                          << "32/01/2024"
                                          << ""
                                          << ""
                                          << ""
                                          << "Data inicial Inválida!"
                                          << "mskDataIni";
        // 31/02/2024 does not exist (February 2024 has 29 days): the end date is emptied and keeps
        // the focus.
        QTest::newRow("final invalida") << "mskDataFim"
                                        << ""
                                        << "31/02/2024"
                                        << ""
                                        << ""
                                        << "Data final Inválida!"
                                        << "mskDataFim";
        // An end date one day before the start is emptied while the start date is kept.
        QTest::newRow("final menor que inicial") << "mskDataFim"
                                                 << "10/05/2024"
                                                 << "09/05/2024"
                                                 << "10/05/2024"
                                                 << ""
                                                 << "Data final não pode ser menor que data inicial!"
                                                 << "mskDataFim";
        // Equal dates pass. The focus goes past the end date to the NF start number.
        QTest::newRow("final igual a inicial") << "mskDataFim"
                                               << "10/05/2024"
                                               << "10/05/2024"
                                               << "10/05/2024"
                                               << "10/05/2024"
                                               << ""
                                               << "edtNfInicial";
        // An empty end date is filled with today.
        QTest::newRow("final vazia vira hoje") << "mskDataFim"
                                               << "01/05/2024"
                                               << ""
                                               << "01/05/2024"
                                               << "15/05/2024"
                                               << ""
                                               << "edtNfInicial";
        // The end date is not compared with today: 01/01/2030 is accepted, and the empty start
        // date stays empty when the end date is left.
        QTest::newRow("final depois de hoje passa") << "mskDataFim"
                                                    << ""
                                                    << "01/01/2030"
                                                    << ""
                                                    << "01/01/2030"
                                                    << ""
                                                    << "edtNfInicial";
        // An unreadable start date is not compared: the end date passes and both fields keep their
        // text.
        QTest::newRow("final com inicial ilegivel") << "mskDataFim"
                                                    << "99/99/    "
                                                    << "01/05/2024"
                                                    << "99/99/    "
                                                    << "01/05/2024"
                                                    << ""
                                                    << "edtNfInicial";
    }

    void saidaDaData()
    {
        QFETCH(QString, campo);
        QFETCH(QString, inicial);
        QFETCH(QString, final);
        QFETCH(QString, inicialDepois);
        QFETCH(QString, finalDepois);
        QFETCH(QString, alerta);
        QFETCH(QString, foco);
        TJanelaTeste xTela;
        TfrmPrincipal& w = xTela.Janela;
        // Both fields are set before the Enter, so the exit check sees exactly the row's values.
        Controle<TMaskEdit>(w, "mskDataIni")->SetText(inicial);
        Controle<TMaskEdit>(w, "mskDataFim")->SetText(final);
        auto* xCampo = w.findChild<TMaskEdit*>(campo);
        xCampo->setFocus();
        // Only Enter triggers the exit handling; saidaSemEnter shows that Tab and the mouse do
        // not.
        QTest::keyClick(xCampo, Qt::Key_Return);
        QCOMPARE(Controle<TMaskEdit>(w, "mskDataIni")->Text(),
                 inicialDepois.isEmpty() ? VAZIA : inicialDepois);
        QCOMPARE(Controle<TMaskEdit>(w, "mskDataFim")->Text(), finalDepois.isEmpty() ? VAZIA : finalDepois);
        // Textos() lists the texts of every recorded dialog, so this allows either exactly one
        // warning or none.
        QCOMPARE(xTela.Apresentador.Textos(), alerta.isEmpty() ? QStringList() : QStringList{alerta});
        if (!alerta.isEmpty())
            QCOMPARE(xTela.Apresentador.Dialogos[0].Tipo, TTipoMensagem::Alerta);
        QCOMPARE(xTela.Foco()->objectName(), foco);
        // On date fields the last key is cleared even after a warning, unlike the number fields,
        // where a warning leaves 13.
        QCOMPARE(w.vKey, quint16(0));
    }

    // Leaving with Tab or the mouse changes nothing, however incomplete the text.
    void saidaSemEnter()
    {
        TJanelaTeste xTela;
        TfrmPrincipal& w = xTela.Janela;
        Digita(Controle<TMaskEdit>(w, "mskDataIni"), QStringLiteral("3"));
        // Tab leaves "3" exactly as typed, with no completion and no warning.
        QTest::keyClick(Controle<TMaskEdit>(w, "mskDataIni"), Qt::Key_Tab);
        QCOMPARE(Controle<TMaskEdit>(w, "mskDataIni")->Text(), QStringLiteral("3 /  /    "));
        Digita(Controle<QLineEdit>(w, "edtNfInicial"), QStringLiteral("123"));
        // Leaving by mouse click does not pad "123" to eight digits.
        QTest::mouseClick(Controle<QLineEdit>(w, "edtSerieIni"), Qt::LeftButton);
        QCOMPARE(xTela.Foco(), Controle<QLineEdit>(w, "edtSerieIni"));
        QCOMPARE(Controle<QLineEdit>(w, "edtNfInicial")->text(), QStringLiteral("123"));
        QVERIFY(xTela.Apresentador.Dialogos.isEmpty());
    }

    // Same layout as the date rows without a focus column: a passing row must move the focus away,
    // and a failing row keeps it.
    void saidaDosNumeros_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<QString>("final");
        QTest::addColumn<QString>("inicialDepois");
        QTest::addColumn<QString>("finalDepois");
        QTest::addColumn<QString>("alerta");
        // The NF number is left-padded with zeros to eight digits.
        QTest::newRow("nf inicial preenchida com zeros") << "edtNfInicial"
                                                         << "123"
                                                         << ""
                                                         << "00000123"
                                                         << ""
                                                         << "";
        // An empty NF start number becomes 1, padded to 00000001.
        QTest::newRow("nf inicial vazia") << "edtNfInicial"
                                          << ""
                                          << ""
                                          << "00000001"
                                          << ""
                                          << "";
        // 500 > 499 is refused and neither field is padded or changed.
        QTest::newRow("nf inicial maior") << "edtNfInicial"
                                          << "500"
                                          << "499"
                                          << "500"
                                          << "499"
                                          << "Número NF Inical deve ser menor que o Número NF Final.";
        // Equal numbers pass. Only the field being left is padded, so the end keeps "500".
        QTest::newRow("nf iguais") << "edtNfInicial"
                                   << "500"
                                   << "500"
                                   << "00000500"
                                   << "500"
                                   << "";
        // The values are compared as numbers: as text "9" would sort after "10", but 9 < 10
        // passes.
        QTest::newRow("nf numeros nao textos") << "edtNfInicial"
                                               << "9"
                                               << "10"
                                               << "00000009"
                                               << "10"
                                               << "";
        // An empty NF end number becomes 99999999.
        QTest::newRow("nf final vazia") << "edtNfFinal"
                                        << ""
                                        << ""
                                        << ""
                                        << "99999999"
                                        << "";
        QTest::newRow("nf final menor") << "edtNfFinal"
                                        << "500"
                                        << "499"
                                        << "500"
                                        << "499"
                                        << "Número NF Final deve ser maior que o Número NF Inicial.";
        // The end number is padded just like the start: 77 becomes 00000077.
        QTest::newRow("nf final preenchida") << "edtNfFinal"
                                             << ""
                                             << "77"
                                             << ""
                                             << "00000077"
                                             << "";
        // Series lose leading zeros instead of being padded: 07 becomes 7.
        QTest::newRow("serie 07 vira 7") << "edtSerieIni"
                                         << "07"
                                         << ""
                                         << "7"
                                         << ""
                                         << "";
        QTest::newRow("serie 12 fica") << "edtSerieIni"
                                       << "12"
                                       << ""
                                       << "12"
                                       << ""
                                       << "";
        // An empty start series becomes 1, and an empty end series becomes 99 (row "serie final
        // vazia").
        QTest::newRow("serie inicial vazia") << "edtSerieIni"
                                             << ""
                                             << ""
                                             << "1"
                                             << ""
                                             << "";
        // 20 > 3 as numbers is refused, even though "20" < "3" as text.
        QTest::newRow("serie inicial maior") << "edtSerieIni"
                                             << "20"
                                             << "3"
                                             << "20"
                                             << "3"
                                             << "Série Inical deve ser menor que o Série Final.";
        QTest::newRow("serie final vazia") << "edtSerieFim"
                                           << ""
                                           << ""
                                           << ""
                                           << "99"
                                           << "";
        // The end series loses its leading zero too: 05 becomes 5.
        QTest::newRow("serie final 05") << "edtSerieFim"
                                        << ""
                                        << "05"
                                        << ""
                                        << "5"
                                        << "";
        QTest::newRow("serie final menor") << "edtSerieFim"
                                           << "9"
                                           << "8"
                                           << "9"
                                           << "8"
                                           << "Série Final deve ser maior que o Série Inicial.";
    }

    void saidaDosNumeros()
    {
        QFETCH(QString, campo);
        QFETCH(QString, inicial);
        QFETCH(QString, final);
        QFETCH(QString, inicialDepois);
        QFETCH(QString, finalDepois);
        QFETCH(QString, alerta);
        TJanelaTeste xTela;
        TfrmPrincipal& w = xTela.Janela;
        // Fields whose names start with edtNf belong to the NF number pair; the rest belong to the
        // series pair.
        const bool xNumero = campo.startsWith(QStringLiteral("edtNf"));
        QLineEdit* xIni =
            xNumero ? Controle<QLineEdit>(w, "edtNfInicial") : Controle<QLineEdit>(w, "edtSerieIni");
        QLineEdit* xFim =
            xNumero ? Controle<QLineEdit>(w, "edtNfFinal") : Controle<QLineEdit>(w, "edtSerieFim");
        xIni->setText(inicial);
        xFim->setText(final);
        auto* xCampo = w.findChild<QLineEdit*>(campo);
        xCampo->setFocus();
        QTest::keyClick(xCampo, Qt::Key_Return);
        QCOMPARE(xIni->text(), inicialDepois);
        QCOMPARE(xFim->text(), finalDepois);
        QCOMPARE(xTela.Apresentador.Textos(), alerta.isEmpty() ? QStringList() : QStringList{alerta});
        // A passing exit clears the last key and lets the focus move on.
        if (alerta.isEmpty()) {
            QCOMPARE(w.vKey, quint16(0));
            QVERIFY(xTela.Foco() != xCampo);
        } else {
            // The focus is back in the field and Enter is still the last key: leaving again checks again.
            QCOMPARE(xTela.Foco(), xCampo);
            // 13 is the character code of Enter.
            QCOMPARE(w.vKey, quint16(13));
            // The click leaves the field a second time without a new Enter.
            QTest::mouseClick(Controle<QCheckBox>(w, "chkNFE"), Qt::LeftButton);
            // Two dialogs: the first warning and the one raised when the field is left by the
            // click.
            QCOMPARE(xTela.Apresentador.Dialogos.size(), 2);
            QCOMPARE(xTela.Foco(), xCampo);
        }
    }

    // Only digits, Backspace and Enter get through, typed or pasted.
    void tecladoNumerico_data()
    {
        // Each row hands one character straight to VerificaTecladoNumerico, with no widget
        // involved.
        QTest::addColumn<QChar>("tecla");
        QTest::addColumn<bool>("passa");
        QTest::newRow("0") << QChar(u'0') << true;
        QTest::newRow("9") << QChar(u'9') << true;
        // Character codes: 8 is Backspace, 13 is Enter and 22 is Ctrl+V, which is refused.
        QTest::newRow("backspace") << QChar(8) << true;
        QTest::newRow("enter") << QChar(13) << true;
        QTest::newRow("letra") << QChar(u'a') << false;
        QTest::newRow("espaco") << QChar(u' ') << false;
        QTest::newRow("sinal") << QChar(u'-') << false;
        QTest::newRow("ctrl+v") << QChar(22) << false;
        // U+0663 is a digit to Unicode but is not one of '0' to '9', and it is refused.
        QTest::newRow("digito arabe") << QChar(0x0663) << false;
    }

    void tecladoNumerico()
    {
        QFETCH(QChar, tecla);
        QFETCH(bool, passa);
        TJanelaTeste xTela;
        QChar xKey = tecla;
        // The character is passed by reference; a refused one is replaced with a null QChar.
        xTela.Janela.VerificaTecladoNumerico(xKey);
        QCOMPARE(xKey, passa ? tecla : QChar());
    }

    void letrasNaoEntram()
    {
        TJanelaTeste xTela;
        TfrmPrincipal& w = xTela.Janela;
        for (QLineEdit* xEdit :
             {Controle<QLineEdit>(w, "edtNfInicial"), Controle<QLineEdit>(w, "edtNfFinal"),
              Controle<QLineEdit>(w, "edtSerieIni"), Controle<QLineEdit>(w, "edtSerieFim")}) {
            // Only the 1 and the 2 of "1a-2 b" get in, and Backspace still works afterwards.
            Digita(xEdit, QStringLiteral("1a-2 b"));
            QCOMPARE(xEdit->text(), QStringLiteral("12"));
            QTest::keyClick(xEdit, Qt::Key_Backspace);
            QCOMPARE(xEdit->text(), QStringLiteral("1"));
        }
        // After the "1" left by the loop, typing stops at eight characters: "1" plus "2345678".
        Digita(Controle<QLineEdit>(w, "edtNfInicial"), QStringLiteral("23456789"));
        QCOMPARE(Controle<QLineEdit>(w, "edtNfInicial")->text(), QStringLiteral("12345678")); // at most 8
        Digita(Controle<QLineEdit>(w, "edtSerieIni"), QStringLiteral("99"));
        // The series field stops at two characters: "1" then "9", and the second "9" is dropped.
        QCOMPARE(Controle<QLineEdit>(w, "edtSerieIni")->text(), QStringLiteral("19"));

        // Pasted text must be digits too.
        Controle<QLineEdit>(w, "edtNfFinal")->clear();
        // A paste with any non-digit inserts nothing at all, not even the leading digits.
        QGuiApplication::clipboard()->setText(QStringLiteral("12x"));
        Controle<QLineEdit>(w, "edtNfFinal")->paste();
        QCOMPARE(Controle<QLineEdit>(w, "edtNfFinal")->text(), QString());
        QGuiApplication::clipboard()->setText(QStringLiteral("345"));
        Controle<QLineEdit>(w, "edtNfFinal")->paste();
        QCOMPARE(Controle<QLineEdit>(w, "edtNfFinal")->text(), QStringLiteral("345"));
    }

    // Text that is not a whole number (only code can put it there) reaches the error report on exit.
    void saidaComTextoInvalido()
    {
        TJanelaTeste xTela;
        TfrmPrincipal& w = xTela.Janela;
        // setText skips the key filter, so "12a" can reach the field only this way.
        Controle<QLineEdit>(w, "edtNfInicial")->setText(QStringLiteral("12a"));
        Controle<QLineEdit>(w, "edtNfFinal")->setText(QStringLiteral("5"));
        Controle<QLineEdit>(w, "edtNfInicial")->setFocus();
        QTest::keyClick(Controle<QLineEdit>(w, "edtNfInicial"), Qt::Key_Return);
        QCOMPARE(xTela.Apresentador.Dialogos.size(), 1);
        // A conversion failure shows as an error dialog, not a warning.
        QCOMPARE(xTela.Apresentador.Dialogos[0].Tipo, TTipoMensagem::Erro);
        QCOMPARE(xTela.Apresentador.Dialogos[0].Texto, QStringLiteral("'12a' não é um valor inteiro válido"));
    }

    void validaCampos_data()
    {
        // marcas goes to DefineMarcas to tick the branch rows; an empty string gives a table with
        // no rows (row "tabela vazia").
        QTest::addColumn<QString>("marcas");
        QTest::addColumn<QStringList>("valores"); // dataIni, dataFim, nfIni, nfFim, serieIni, serieFim
        QTest::addColumn<QString>(
            "caixas"); // ticked among E C S P H (NF-e, NFC-e, NFS-e, Produção, Homologação)
        QTest::addColumn<QString>("alerta");
        QTest::addColumn<QString>("foco");
        // The row values are all empty; caixas still chooses the ticked boxes.
        const QStringList xVazios(6, QString());
        // No branch ticked is reported first, so none of the wrong values in this row is ever
        // mentioned.
        QTest::newRow("sem filial, tudo errado")
            << "NNN" << QStringList({"16/05/2024", "31/02/2024", "9", "1", "9", "1"}) << ""
            << "É necessário marcar pelo menos uma filial."
            << "dbgFiliais";
        QTest::newRow("tabela vazia") << "" << xVazios << "EP"
                                      << "É necessário marcar pelo menos uma filial."
                                      << "dbgFiliais";
        // Dates are checked after the branches and before the numbers.
        QTest::newRow("data inicial futura")
            << "NS" << QStringList({"16/05/2024", "", "", "", "", ""}) << "EP"
            << "Data inicial não pode ser maior que data atual do sistema!"
            << "mskDataIni";
        QTest::newRow("data final invalida")
            << "S" << QStringList({"01/05/2024", "31/02/2024", "", "", "", ""}) << "EP"
            << "Data final Inválida!"
            << "mskDataFim";
        // An end date with no start date is not checked by ValidaCampos: 31/02/2024 passes here.
        QTest::newRow("so data final") << "S" << QStringList({"", "31/02/2024", "", "", "", ""}) << "EP"
                                       << ""
                                       << "";
        // Reversed NF numbers move the focus to the start number.
        QTest::newRow("numeros invertidos") << "S" << QStringList({"", "", "500", "499", "", ""}) << "EP"
                                            << "Número NF Inicial deve ser menor que o Número NF Final."
                                            << "edtNfInicial";
        QTest::newRow("numero inicial alem do padrao final")
            << "S" << QStringList({"", "", "", "", "", ""}) << "EP"
            << ""
            << "";
        // Reversed series move the focus to the start series.
        QTest::newRow("series invertidas") << "S" << QStringList({"", "", "", "", "10", "9"}) << "EP"
                                           << "Série Inicial deve ser menor que o Série Final."
                                           << "edtSerieIni";
        // A start series of 99 with an empty end passes; CH ticks NFC-e and Homologação.
        QTest::newRow("serie alem do padrao") << "S" << QStringList({"", "", "", "", "99", ""}) << "CH"
                                              << ""
                                              << "";
        // Environments are ticked but no type, so the focus goes to the first type box.
        QTest::newRow("sem tipo") << "S" << xVazios << "PH"
                                  << "É necessário informar pelo menos um tipo de NF."
                                  << "chkNFE";
        // In caixas, "S" is NFS-e alone with no environment, so the focus goes to the first
        // environment box.
        QTest::newRow("sem ambiente") << "S" << xVazios << "S"
                                      << "É necessário informar pelo menos um tipo de ambiente."
                                      << "chkProducao";
    }

    void validaCampos()
    {
        QFETCH(QString, marcas);
        QFETCH(QStringList, valores);
        QFETCH(QString, caixas);
        QFETCH(QString, alerta);
        QFETCH(QString, foco);
        TJanelaTeste xTela;
        TfrmPrincipal& w = xTela.Janela;
        // DefineMarcas is given one letter per branch row, S ticking it and N leaving it clear.
        xTela.DefineMarcas(marcas);
        Controle<TMaskEdit>(w, "mskDataIni")->SetText(valores[0]);
        Controle<TMaskEdit>(w, "mskDataFim")->SetText(valores[1]);
        Controle<QLineEdit>(w, "edtNfInicial")->setText(valores[2]);
        Controle<QLineEdit>(w, "edtNfFinal")->setText(valores[3]);
        Controle<QLineEdit>(w, "edtSerieIni")->setText(valores[4]);
        Controle<QLineEdit>(w, "edtSerieFim")->setText(valores[5]);
        Controle<QCheckBox>(w, "chkNFE")->setChecked(caixas.contains(u'E'));
        Controle<QCheckBox>(w, "chkNFCE")->setChecked(caixas.contains(u'C'));
        Controle<QCheckBox>(w, "chkNFSE")->setChecked(caixas.contains(u'S'));
        Controle<QCheckBox>(w, "chkProducao")->setChecked(caixas.contains(u'P'));
        Controle<QCheckBox>(w, "chkHomologacao")->setChecked(caixas.contains(u'H'));
        // The focus starts on the download button, so the focus check shows where ValidaCampos
        // moved it.
        Controle<TBotaoImagem>(w, "btnDownload")->setFocus();

        const bool xValido = w.ValidaCampos();
        // An empty focus column marks a row that must pass without any dialog.
        if (foco.isEmpty()) {
            QVERIFY(xValido);
            QVERIFY(xTela.Apresentador.Dialogos.isEmpty());
            return;
        }
        QVERIFY(!xValido);
        QCOMPARE(xTela.Apresentador.Dialogos.size(), 1);
        // Some rows leave the text unchecked, but the dialog type is always a warning.
        if (!alerta.isEmpty())
            QCOMPARE(xTela.Apresentador.Dialogos[0].Texto, alerta);
        QCOMPARE(xTela.Apresentador.Dialogos[0].Tipo, TTipoMensagem::Alerta);
        QCOMPARE(xTela.Foco()->objectName(), foco);
    }

    // With everything empty but a branch, a type and an environment, the defaults fill the fields.
    void validaCamposPadroes()
    {
        TJanelaTeste xTela;
        TfrmPrincipal& w = xTela.Janela;
        // Three branch rows, only the middle one ticked.
        xTela.DefineMarcas(QStringLiteral("NSN"));
        Controle<QCheckBox>(w, "chkNFCE")->setChecked(true);
        Controle<QCheckBox>(w, "chkHomologacao")->setChecked(true);
        // The only value set; every other field is empty, so ValidaCampos must fill it from its
        // defaults.
        Controle<QLineEdit>(w, "edtNfFinal")->setText(QStringLiteral("123"));
        QVERIFY(w.ValidaCampos());
        QCOMPARE(Controle<TMaskEdit>(w, "mskDataIni")->Text(), QStringLiteral("15/05/2024"));
        QCOMPARE(Controle<TMaskEdit>(w, "mskDataFim")->Text(), QStringLiteral("15/05/2024"));
        QCOMPARE(Controle<QLineEdit>(w, "edtNfInicial")->text(), QStringLiteral("00000001"));
        QCOMPARE(Controle<QLineEdit>(w, "edtNfFinal")->text(), QStringLiteral("123")); // not padded here
        QCOMPARE(Controle<QLineEdit>(w, "edtSerieIni")->text(), QStringLiteral("1"));
        QCOMPARE(Controle<QLineEdit>(w, "edtSerieFim")->text(), QStringLiteral("99"));
        QCOMPARE(Controle<TClientDataSetFiliais>(w, "cdsFiliais")->RecNo(),
                 3); // the count leaves the last row current
        QVERIFY(xTela.Apresentador.Dialogos.isEmpty());

        // A start date alone runs to today.
        Controle<TMaskEdit>(w, "mskDataIni")->SetText(QStringLiteral("01/04/2024"));
        Controle<TMaskEdit>(w, "mskDataFim")->SetText(QString());
        // The end date is filled with today because it is empty.
        QVERIFY(w.ValidaCampos());
        QCOMPARE(Controle<TMaskEdit>(w, "mskDataFim")->Text(), QStringLiteral("15/05/2024"));
    }

    void validaCamposFalha()
    {
        TJanelaTeste xTela;
        TfrmPrincipal& w = xTela.Janela;
        xTela.DefineMarcas(QStringLiteral("S"));
        // "x1" is not a whole number, so the series conversion fails inside ValidaCampos.
        Controle<QLineEdit>(w, "edtSerieIni")->setText(QStringLiteral("x1"));
        try {
            // ValidaCampos throws instead of showing a dialog. The message is the conversion text
            // prefixed with "Falha ao validar campos. Motivo: ".
            w.ValidaCampos();
            QFAIL("no failure raised");
        } catch (const Exception& e) {
            QCOMPARE(e.Message(),
                     QStringLiteral("Falha ao validar campos. Motivo: 'x1' não é um valor inteiro válido"));
        }
        // Nothing is shown; the exception alone carries the report.
        QVERIFY(xTela.Apresentador.Dialogos.isEmpty());
    }

    // With the real dialogs: the warning opens while the focus is on its way to the next field, and after
    // it the focus is back in the start date, the end date untouched. The window is active again once the
    // handler is done (X11: the window manager's turn comes later) or as the warning closes, while the
    // handler still runs (Windows activates the owner as the box goes).
    void alertaRealNaSaida_data()
    {
        // When true, the timer activates the window itself as soon as the box closes, while the
        // exit handler is still running.
        QTest::addColumn<bool>("ativaAoFechar");
        QTest::newRow("ativada depois") << false;
        QTest::newRow("ativada ao fechar") << true;
    }
    void alertaRealNaSaida()
    {
        QFETCH(bool, ativaAoFechar);
        // Scripts only the dialogs raised during start-up. Resetting it before the date is set
        // lets real message boxes appear.
        auto xInicio = std::make_unique<TApresentadorRoteirizado>(); // the start-up's own dialogs
        TfrmPrincipal w;
        int xTerminos = 0;
        // Counts termination requests; none may happen during the exit check.
        w.vSolicitaTermino = [&] { ++xTerminos; };
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Switches to the main page, where the filter fields are.
        Controle<QStackedWidget>(w, "pgcPrincipal")->setCurrentWidget(Controle<QWidget>(w, "tsPrincipal"));
        xInicio.reset();
        Controle<TMaskEdit>(w, "mskDataIni")->SetText(QStringLiteral("20/05/2024"));
        Controle<TMaskEdit>(w, "mskDataIni")->setFocus();
        QString xTexto;
        // The keyClick below does not return while the box is open. This timer, running inside the
        // box's own event loop, polls every 10 ms, reads the text and closes the box.
        auto* xTimer = new QTimer(&w);
        xTimer->setInterval(10);
        connect(xTimer, &QTimer::timeout, [&] {
            auto* xCaixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // Ticks before the box is up, or after it has gone, do nothing.
            if (!xCaixa || !xCaixa->isVisible())
                return;
            xTimer->stop();
            xTexto = xCaixa->text();
            // Enter on the box's focused button closes it.
            QTest::keyClick(xCaixa->focusWidget(), Qt::Key_Return);
            if (ativaAoFechar)
                QApplication::setActiveWindow(&w);
        });
        xTimer->start();
        // 20/05/2024 is after today (15/05/2024), so leaving the field raises the warning.
        QTest::keyClick(Controle<TMaskEdit>(w, "mskDataIni"), Qt::Key_Return);
        QCOMPARE(xTexto, QStringLiteral("Data inicial não pode ser maior que data atual do sistema!"));
        QCOMPARE(w.focusWidget(), Controle<TMaskEdit>(w, "mskDataIni"));
        w.activateWindow(); // what the window manager does when the dialog closes
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(QApplication::focusWidget(), Controle<TMaskEdit>(w, "mskDataIni"));
        // The refused start date is emptied, just as with the scripted presenter.
        QCOMPARE(Controle<TMaskEdit>(w, "mskDataIni")->Text(), VAZIA);
        QCOMPARE(Controle<TMaskEdit>(w, "mskDataFim")->Text(), VAZIA);
        // The last key is cleared, so a later exit by mouse or Tab would not check again.
        QCOMPARE(w.vKey, quint16(0));
        // The next Enter completes the date and moves on.
        QTest::keyClick(Controle<TMaskEdit>(w, "mskDataIni"), Qt::Key_Return);
        // The field is now empty, so Enter fills it with today.
        QCOMPARE(Controle<TMaskEdit>(w, "mskDataIni")->Text(), QStringLiteral("15/05/2024"));
        QCOMPARE(QApplication::focusWidget(), Controle<TMaskEdit>(w, "mskDataFim"));
        // Neither the warning nor the window activation led to a termination request.
        QCOMPARE(xTerminos, 0);
    }

private:
    // Holds the fixed "today" for the length of each test function.
    std::unique_ptr<THojeFixo> vHoje;
};

TARNWICK_APP_TEST_MAIN(TesteFiltros)
#include "tst_filtros.moc"
