-- wrk script: setDataStars for the players p0 .. p(PLAYERS-1).
-- UPLOADS=seed: every thread walks its share of the players in turn, player i getting i*10 stars, 3i+1
--   collections and 100i/PLAYERS fish (so p0 is last and p(PLAYERS-1) first in every list); a run long
--   enough makes the whole population (the bench checks that it did).
-- UPLOADS=random: random players raise their stars a little, as playing does.
local players = tonumber(os.getenv("PLAYERS") or "100000")
local threads = tonumber(os.getenv("THREADS") or "4")
-- One wrk per service instance: each seeds its own share.
local instance = tonumber(os.getenv("INSTANCE") or "0")
local instances = tonumber(os.getenv("INSTANCES") or "1")
local seeding = (os.getenv("UPLOADS") or "random") == "seed"
local nextId = 0
local all = {}

function setup(thread)
  thread:set("tid", nextId)
  nextId = nextId + 1
  table.insert(all, thread)
end

local step = 0
refused = 0

function init(args)
  math.randomseed(tid * 7919 + 1)
end

function request()
  local p
  local stars
  if seeding then
    p = (instance + instances * (tid + step * threads)) % players
    stars = p * 10
  else
    p = math.random(0, players - 1)
    stars = p * 10 + (step % 10)
  end
  step = step + 1
  local q = "mode=setDataStars&ident=p" .. p .. "&val=" .. stars .. "&clicks=" .. (3 * p + 1) ..
            "&fishes=" .. math.floor(100 * p / players)
  return wrk.format("POST", "/index.php?" .. q, {["Content-Type"] = "application/x-www-form-urlencoded"}, q)
end

function response(status, headers, body)
  if status ~= 200 or body ~= "OK" then refused = refused + 1 end
end

function done(summary, latency, requests)
  local n = 0
  for _, thread in ipairs(all) do n = n + (thread:get("refused") or 0) end
  io.write(string.format("answers other than OK: %d\n", n))
end
