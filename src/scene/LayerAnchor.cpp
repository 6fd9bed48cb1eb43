// keeps the scene library non-empty while it has no sources
