// Game code is built with this folder first on its include path.
#error "game code reaches SDL and JSON only through src/platform (records: platform/serial/PlainRecord.h)"
