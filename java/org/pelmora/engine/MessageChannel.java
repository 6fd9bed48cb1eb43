package org.pelmora.engine;

/**
 * Text messages from Java to a named object of the game's scene. The game registers the native side
 * when it starts the virtual machine; a message sent from any thread is delivered on the game's main
 * thread at the start of its next frame.
 */
public final class MessageChannel {
    private MessageChannel() {}

    /** Queues one message; a null text arrives as the empty text. */
    public static native void send(String objectName, String operation, String argument);
}
