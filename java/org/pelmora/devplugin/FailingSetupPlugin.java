package org.pelmora.devplugin;

/**
 * A stand-in for a plugin class whose static initialiser throws, so that the game's message for it can
 * be checked: loading it fails with ExceptionInInitializerError.
 */
public final class FailingSetupPlugin {
    static {
        if (!Boolean.getBoolean("pelmora.plugin.neverSet")) {
            throw new IllegalStateException("development plugin: setup asked to fail");
        }
    }

    private FailingSetupPlugin() {}

    public static void init(String sdkVersion) {}
}
