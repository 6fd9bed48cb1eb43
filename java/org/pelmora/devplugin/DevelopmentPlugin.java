package org.pelmora.devplugin;

import java.util.ArrayList;
import java.util.HashSet;
import java.util.List;
import java.util.Set;
import java.util.concurrent.Executors;
import java.util.concurrent.ScheduledExecutorService;
import java.util.concurrent.TimeUnit;

import org.pelmora.engine.MessageChannel;

/**
 * The project's own stand-in for the advertising SDK's plugin class: the static methods the game's
 * bridge calls, answered the way a real plugin answers (messages from a thread of its own after a
 * short delay). Every call is recorded so a test can read back the method and its arguments.
 *
 * System properties: pelmora.plugin.initFails=true makes init report a failure;
 * pelmora.plugin.delayMs sets the delay before answers (default 30); pelmora.plugin.initBlocksMs makes
 * init itself take that long; pelmora.plugin.initSilent=true makes init answer nothing at all, and
 * pelmora.plugin.initThrows=true makes it throw.
 */
public final class DevelopmentPlugin {
    /** The scene object that receives the plugin's messages. */
    public static final String RECEIVER = "VantorCallbackManager";
    /** Separates the method name and the arguments of one recorded call. */
    public static final char FIELD = '\u001f';
    /** Ends one recorded call. */
    public static final char CALL = '\u001e';

    private static final List<String> calls = new ArrayList<>();
    private static final Set<String> failNext = new HashSet<>();
    private static volatile boolean rewardedAvailable = true;
    private static int generation;  // answers still waiting when reset() runs are dropped
    // The plugin's own thread: every answer leaves from it, in the order it was asked for. A daemon,
    // so a pending answer never keeps the game's process alive.
    private static final ScheduledExecutorService pluginThread = Executors.newSingleThreadScheduledExecutor(r -> {
        Thread t = new Thread(r, "devplugin");
        t.setDaemon(true);
        return t;
    });

    private DevelopmentPlugin() {}

    // ---- the plugin's surface, as the bridge calls it ----

    public static void init(String sdkVersion) {
        record("init", sdkVersion);
        final long blocks = Long.getLong("pelmora.plugin.initBlocksMs", 0L);
        if (blocks > 0) {
            try {
                Thread.sleep(blocks);
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
            }
        }
        if (Boolean.getBoolean("pelmora.plugin.initThrows")) {
            throw new IllegalStateException("development plugin: init asked to throw (pelmora.plugin.initThrows)");
        }
        if (Boolean.getBoolean("pelmora.plugin.initSilent")) return;
        final boolean fails = Boolean.getBoolean("pelmora.plugin.initFails");
        answer(() -> {
            if (fails) {
                send("onPluginInitFailed", "development plugin asked to fail (pelmora.plugin.initFails)");
            } else {
                send("onPluginInitSuccess", "");
            }
            send("onStuffTurnChanged", "true");
        });
    }

    public static void showBannerAd(Integer position) {
        record("showBannerAd", position);
        final String where = position == null ? "" : position.toString();
        answer(() -> send("onBannerShow", where));
    }

    public static void dismissBannerAd() {
        record("dismissBannerAd");
        answer(() -> send("onBannerClose", ""));
    }

    public static boolean hasInterstitialAd(String gameEntry) {
        record("hasInterstitialAd", gameEntry);
        return true;
    }

    public static void showInterstitialAd(String gameEntry) {
        record("showInterstitialAd", gameEntry);
        answer(() -> {
            send("onInterstitialAdShow", gameEntry);
            send("onInterstitialAdClose", gameEntry);
        });
    }

    public static boolean hasRewardedVideoAd(String gameEntry) {
        record("hasRewardedVideoAd", gameEntry);
        return rewardedAvailable;
    }

    public static void showRewardedVideoAd(String gameEntry) {
        record("showRewardedVideoAd", gameEntry);
        answer(() -> {
            send("onRewardedVideoAdPlayStart", gameEntry);
            send("onReward", gameEntry);
            send("onRewardedVideoAdClosed", gameEntry);
        });
    }

    public static void logEvent(String name) {
        record("logEvent", name);
    }

    public static void logEventStatus(String name, String value) {
        record("logEventStatus", name, value);
    }

    public static void logEventNormal(String name, String json) {
        record("logEventNormal", name, json);
    }

    public static void collectEmail(String email) {
        record("collectEmail", email);
    }

    public static void reportError(String message) {
        record("reportError", message);
    }

    public static void toStore() {
        record("toStore");
    }

    public static void doPay(String info) {
        record("doPay", info);
        answer(() -> send("paidSuccess", info));
    }

    public static void doSub(String info) {
        record("doSub", info);
        answer(() -> send("paidSuccess", info));
    }

    public static boolean getSubsAvailable() {
        record("getSubsAvailable");
        return false;
    }

    public static void purchaseComplete(String info) {
        record("purchaseComplete", info);
    }

    public static void queryIncomplete() {
        record("queryIncomplete");
        answer(() -> send("incompleteList", "[]"));
    }

    // ---- controls for tests and demonstrations ----

    /** Forgets the recorded calls and every control setting. */
    public static synchronized void reset() {
        calls.clear();
        failNext.clear();
        rewardedAvailable = true;
        ++generation;
    }

    /** The calls so far: per call the method name and its arguments split by FIELD, each call ended by CALL. */
    public static synchronized String recordedCalls() {
        StringBuilder out = new StringBuilder();
        for (String c : calls) out.append(c).append(CALL);
        return out.toString();
    }

    /** The next call of the named method throws after it is recorded. */
    public static synchronized void failNextCall(String method) {
        failNext.add(method);
    }

    /** What hasRewardedVideoAd answers from now on ("true" or "false"). */
    public static void setRewardedVideoAvailable(String available) {
        rewardedAvailable = Boolean.parseBoolean(available);
    }

    /** Sends one message to the named scene object from the plugin's thread at once, as a real SDK would. */
    public static void sendLater(String objectName, String operation, String argument) {
        pluginThread.execute(() -> MessageChannel.send(objectName, operation, argument));
    }

    /** The same with a null text, as a careless plugin may send it. */
    public static void sendNullLater(String objectName, String operation) {
        sendLater(objectName, operation, null);
    }

    // ---- inside ----

    private static void record(String method, Object... args) {
        boolean fail;
        synchronized (DevelopmentPlugin.class) {
            StringBuilder line = new StringBuilder(method);
            for (Object a : args) line.append(FIELD).append(a == null ? "null" : a.toString());
            calls.add(line.toString());
            fail = failNext.remove(method);
        }
        if (fail) throw new IllegalStateException("development plugin: " + method + " asked to fail");
    }

    private static void send(String operation, String argument) {
        MessageChannel.send(RECEIVER, operation, argument);
    }

    private static void answer(Runnable messages) {
        final long delay = Long.getLong("pelmora.plugin.delayMs", 30L);
        final int asked;
        synchronized (DevelopmentPlugin.class) {
            asked = generation;
        }
        pluginThread.schedule(() -> {
            synchronized (DevelopmentPlugin.class) {
                if (asked != generation) return;
            }
            messages.run();
        }, delay, TimeUnit.MILLISECONDS);
    }
}
