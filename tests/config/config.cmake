# The configuration file and the branch database. The Firebird suites create their own databases
# (embedded engine for local paths) and the server suite starts a private server on 127.0.0.1.
tarnwick_add_test(tst_config_ini SOURCES config/tst_ArquivoIni.cpp
  LIBS tarnwick_config tarnwick_log tarnwick_test_support)
tarnwick_add_test(tst_config_servidor SOURCES config/tst_ServidorFirebird.cpp
  LIBS tarnwick_config FIREBIRD_SERVER TIMEOUT 180)

# The suites below open local database files through the embedded engine, which the Windows client
# library built for the tests does not hold: they run on Linux, and under Wine the server suite above
# and the client library's own suite (tests/sistema) stand for them.
if(NOT WIN32)
  tarnwick_add_test(tst_config_filiais SOURCES config/tst_FiliaisEmbarcado.cpp LIBS tarnwick_config FIREBIRD)
  tarnwick_add_test(tst_config_controle SOURCES config/tst_ControleConfig.cpp LIBS tarnwick_config FIREBIRD)

  # A connection check in a process of its own (another user, a second program, no client library).
  tarnwick_add_test(tst_config_cliente SOURCES config/tst_ClienteFirebird.cpp LIBS tarnwick_config FIREBIRD
    HELPER AUXILIAR_CONEXAO config/AuxiliarConexao.cpp HELPER_LIBS tarnwick_config)

  # A local path to a file that a server on this machine holds: the suite takes a network namespace of
  # its own (root only; skipped otherwise) and starts private servers there, one on the standard port.
  tarnwick_add_test(tst_config_servidor_local SOURCES config/tst_ServidorLocal.cpp
    LIBS tarnwick_config FIREBIRD_SERVER TIMEOUT 180)
endif()
