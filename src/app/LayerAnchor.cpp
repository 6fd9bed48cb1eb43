// keeps the app library non-empty while it has no sources
