# The daily log file; its helper is a program without a QCoreApplication that ends with the log still
# alive.
tarnwick_add_test(tst_log_arquivo SOURCES log/tst_LogArquivo.cpp LIBS tarnwick_log tarnwick_sistema
  tarnwick_test_support HELPER LOG_AUXILIAR_SAIDA log/AuxiliarSaida.cpp HELPER_LIBS tarnwick_log)
