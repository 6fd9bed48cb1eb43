function love.conf(t)
  t.window.width, t.window.height = 540, 960
  t.window.title = "peer"
end
