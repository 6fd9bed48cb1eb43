// keeps the game library non-empty while it has no sources
